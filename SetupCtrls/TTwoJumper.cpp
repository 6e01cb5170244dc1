#include "TTwoJumper.h"

#include "ClassName.h"
#include "TRadioPanel.h"

TTwoJumper::TTwoJumper(QWidget *parent) : TJumper(parent)
{
    setBounds(x(), y(), 34, 18);
}

void TTwoJumper::setClosed(bool closed)
{
    if (m_closed == closed)
        return;
    m_closed = closed;
    StateChanged();
}

void TTwoJumper::Click()
{
    m_closed = !m_closed;
    StateChanged();
    if (auto *panel = exactCast<TRadioPanel>(parent()); panel && panel->radioEnabled())
        panel->SelectJumper(this);
    TJumper::Click();
}

QString TTwoJumper::StateWords() const
{
    return m_closed ? QStringLiteral("closed") : QStringLiteral("open");
}

void TTwoJumper::fillLook(TJumperLook &look) const
{
    look.pins = 2;
    look.closed = m_closed;
}
