#include "TThreeJumper.h"

TThreeJumper::TThreeJumper(QWidget *parent) : TJumper(parent)
{
    setBounds(x(), y(), 43, 18);
}

void TThreeJumper::setJumperState(TJumperState state)
{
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
    if (!allow && m_state == jsOpen)
        m_state = jsLeft;
    StateChanged();
}

void TThreeJumper::Click()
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
    TJumper::Click();
}

QString TThreeJumper::StateWords() const
{
    switch (m_state) {
    case jsLeft:
        return QStringLiteral("left pair");
    case jsRight:
        return QStringLiteral("right pair");
    case jsOpen:
        break;
    }
    return QStringLiteral("open");
}

void TThreeJumper::fillLook(TJumperLook &look) const
{
    look.pins = 3;
    look.state = m_state;
}
