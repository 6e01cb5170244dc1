/*
 * Backs the multi-line plain-text box and the scroll-bar helper it shares with the rich-text box.
 * Lines is the text split at line breaks, Color sets the palette's base colour, and ScrollBars
 * goes through SetScrollStyle.
 */
#include "TMemo.h"

void SetScrollStyle(QAbstractScrollArea *box, TScrollStyle style)
{
    // Each bar is either always shown or never shown: ssBoth turns on both bars and ssNone
    // neither, so a bar does not appear just because the content overflows.
    const bool vertical = style == ssVertical || style == ssBoth;
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    box->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setBounds(x(), y(), 185, 89);
    SetScrollStyle(this, m_scrollBars);
    // Without a horizontal scroll bar long lines wrap at the box's edge.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TMemo::setColor(TColor color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color.toQColor());
    setPalette(pal);
}

void TMemo::setScrollBars(TScrollStyle style)
{
    if (m_scrollBars == style)
        return;
    m_scrollBars = style;
    SetScrollStyle(this, style);
}

QStringList TMemo::lines() const
{
    // An empty document gives no lines rather than one empty line, which splitting "" would give;
    // "a\nb" gives two lines.
    if (document()->isEmpty())
        return {};
    return toPlainText().split(QLatin1Char('\n'));
}

void TMemo::setLines(const QStringList &lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::Add(const QString &line)
{
    appendPlainText(line);
}
