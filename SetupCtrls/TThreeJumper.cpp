/*
 * A three-pin jumper whose cap sits on the left pair, the right pair or, when AllowOpen is set, on
 * neither. Every change that passes the checks goes through StateChanged, and the spoken texts
 * come from labelAt at the two end pins.
 */
#include "TThreeJumper.h"

TThreeJumper::TThreeJumper(QWidget *parent) : TJumper(parent)
{
    setBounds(x(), y(), 43, 18);
}

void TThreeJumper::setJumperState(TJumperState state)
{
    // A request for the current state, or for jsOpen while open is not allowed, is ignored.
    if (m_state == state || (state == jsOpen && !m_allowOpen))
        return;
    m_state = state;
    StateChanged();
}

void TThreeJumper::setAllowOpen(bool allow)
{
    if (m_allowOpen == allow)
        return;
    m_allowOpen = allow;
    // Forbidding open while the cap is off moves the cap to the left pair.
    if (!allow && m_state == jsOpen)
        m_state = jsLeft;
    StateChanged();
}

void TThreeJumper::Switch()
{
    switch (m_state) {
    case jsOpen:
        setJumperState(jsLeft);
        break;
    case jsLeft:
        setJumperState(jsRight);
        break;
    case jsRight:
        setJumperState(m_allowOpen ? jsOpen : jsLeft);
        break;
    }
}

QString TThreeJumper::SpokenName() const
{
    const auto [left, right] = endPins();
    const QString first = labelAt(left, right);
    const QString second = labelAt(right, left);
    if (first.isEmpty() && second.isEmpty())
        return QStringLiteral("Jumper");
    if (first.isEmpty() || second.isEmpty())
        return first + second + QStringLiteral(" jumper");
    return first + QLatin1Char('/') + second + QStringLiteral(" jumper");
}

QString TThreeJumper::PositionWords(TJumperState state) const
{
    if (state == jsOpen)
        return QStringLiteral("no cap");
    const auto [left, right] = endPins();
    const QPoint pin = state == jsLeft ? left : right;
    const QPoint other = state == jsLeft ? right : left;
    const QString label = labelAt(pin, other);
    if (!label.isEmpty())
        return QStringLiteral("cap on ") + label;
    // The larger offset picks the word: (-10, 2) gives "left", (3, 8) gives "lower".
    const QPoint way = pin - other;
    const char *side = qAbs(way.x()) >= qAbs(way.y()) ? (way.x() < 0 ? "left" : "right")
                                                      : (way.y() < 0 ? "upper" : "lower");
    return QStringLiteral("cap on %1 pair").arg(QLatin1String(side));
}

void TThreeJumper::fillLook(TJumperLook &look) const
{
    look.pins = 3;
    look.state = m_state;
}
