/*
 * Converts TColor values to and from QColor and text, using one name table for both parsing and
 * printing.
 */
#include "TColor.h"

#include <QApplication>
#include <QPalette>

namespace {

struct NamedColor
{
    const char *name;
    TColor value;
};

const NamedColor kNamedColors[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon},   {"clGray", clGray},
    {"clYellow", clYellow}, {"clRed", clRed},         {"clBlue", clBlue},
    {"clWhite", clWhite},   {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText},
    {"clWindow", clWindow},
};

} // namespace

QColor TColor::toQColor() const
{
    if (!isSystem())
        return QColor(red(), green(), blue());
    const QPalette palette = QApplication::palette();
    // The low byte is the system colour index: clBtnFace 0x8000000F gives 0x0F, the palette's
    // button colour. Any unlisted index falls back to the window colour.
    switch (m_value & 0xFF) {
    case 0x0F: // button face
        return palette.color(QPalette::Button);
    case 0x08: // window text
        return palette.color(QPalette::WindowText);
    case 0x05: // window background
        return palette.color(QPalette::Base);
    default:
        return palette.color(QPalette::Window);
    }
}

TColor TColor::fromQColor(const QColor &color)
{
    return fromRgb(color.red(), color.green(), color.blue());
}

bool TColor::fromString(const QString &text, TColor *color)
{
    const QString t = text.trimmed();
    for (const NamedColor &named : kNamedColors) {
        if (t == QLatin1String(named.name)) {
            *color = named.value;
            return true;
        }
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Both signed and unsigned 32-bit ranges are accepted, so -2147483633 and 0x8000000F both
    // parse. The cast through quint32 keeps the bit pattern, giving the same system colour.
    if (!ok || v < -0x80000000LL || v > 0xFFFFFFFFLL)
        return false;
    *color = TColor(qint32(quint32(v)));
    return true;
}

QString TColor::toString() const
{
    for (const NamedColor &named : kNamedColors) {
        if (named.value == *this)
            return QString::fromLatin1(named.name);
    }
    // Unnamed colours print as eight upper-case hex digits, so 0x123456 gives $00123456, which
    // fromString reads back.
    return QStringLiteral("$%1").arg(quint32(m_value), 8, 16, QLatin1Char('0')).toUpper();
}
