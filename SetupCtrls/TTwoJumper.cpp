/*
 * Holds a two-pin jumper's cap state, describes it in words, and fills the shared drawing's pin
 * count and cap flag; setClosed and Switch both report a change through StateChanged.
 */
#include "TTwoJumper.h"

#include "ClassName.h"
#include "TRadioPanel.h"

TTwoJumper::TTwoJumper(QWidget *parent) : TJumper(parent)
{
    setBounds(x(), y(), 34, 18);
}

void TTwoJumper::setClosed(bool closed)
{
    // Setting the value it already has returns early, so no change is reported.
    if (m_closed == closed)
        return;
    m_closed = closed;
    StateChanged();
}

void TTwoJumper::Switch()
{
    m_closed = !m_closed;
    StateChanged();
    // After the flip, a radio-enabled TRadioPanel parent may select this jumper.
    if (auto *panel = exactCast<TRadioPanel>(parent()); panel && panel->radioEnabled())
        panel->SelectJumper(this);
}

QString TTwoJumper::SpokenName() const
{
    // The label printed beside the header names it.
    const QPoint centre = geometry().center();
    const QString label = labelAt(centre, centre);
    return label.isEmpty() ? QStringLiteral("Jumper") : label + QStringLiteral(" jumper");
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
