/*
 * Paints a status bar's panels over Qt's own drawing of the bar; setPanels repaints only when the
 * list actually changes.
 */
#include "TStatusBar.h"

#include <QPainter>
#include <qdrawutil.h>

void PaintStatusPanels(QPainter &painter, const QRect &bar, const QPalette &palette,
                       const QList<TStatusPanel> &panels)
{
    int left = bar.left();
    for (qsizetype i = 0; i < panels.size(); ++i) {
        const TStatusPanel &panel = panels.at(i);
        // The last panel ignores its width and runs to the bar's right edge: with a bar from 0 to
        // 299 and panels 50 and 80 wide, the second box spans 50 to 299, 250 pixels.
        const bool last = i == panels.size() - 1;
        const QRect box(left, bar.top(), last ? bar.right() + 1 - left : panel.width, bar.height());
        left += box.width();
        // A box with no width draws nothing, though left has already moved past it.
        if (box.width() <= 0)
            continue;
        if (panel.bevel != pbNone)
            qDrawShadePanel(&painter, box, palette, panel.bevel == pbLowered, 1);
        if (panel.text.isEmpty())
            continue;
        // Text sits 2 pixels in from each side and 1 from top and bottom, and is cut with an
        // ellipsis to fit.
        const QRect inside = box.adjusted(2, 1, -2, -1);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(
            inside, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(panel.text, Qt::ElideRight, inside.width()));
    }
}

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent) {}

void TStatusBar::setPanels(const QList<TStatusPanel> &panels)
{
    if (m_panels == panels)
        return;
    m_panels = panels;
    update();
}

void TStatusBar::paintEvent(QPaintEvent *event)
{
    // The bar itself (and a message shown over it) as Qt draws it, the panels on top.
    QStatusBar::paintEvent(event);
    // While a message is shown the panels are not drawn, so they do not cover it.
    if (!currentMessage().isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    PaintStatusPanels(painter, rect(), palette(), m_panels);
}
