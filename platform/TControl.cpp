/*
 * Turns a left press and release over the control into Click, and reapplies the bounds once its
 * design has loaded.
 */
#include "TControl.h"

#include "Application.h"
#include "TComponent.h"

#include <QMouseEvent>

TControl::TControl(QWidget *parent) : QWidget(parent) {}

void TControl::adjustRequestedSize(int &width, int &height)
{
    // Skipped while loading, so design sizes hold until Loaded reapplies the bounds.
    if (AutoSizeActive() && !IsLoading(this))
        CanAutoSize(width, height);
}

void TControl::Click()
{
    // When called from code, Click runs OnClick without Guarded.
    if (const TNotifyEvent handler = onClick())
        handler(this);
}

bool TControl::event(QEvent *event)
{
    return HintSuppressed(event) || QWidget::event(event);
}

void TControl::mousePressEvent(QMouseEvent *event)
{
    // Accept the press so the release comes back here rather than to the parent.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void TControl::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the control, or one whose press began elsewhere, gives no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    event->accept();
    if (click)
        Guarded([this] { Click(); });
}

void TControl::Loaded()
{
    if (AutoSizeActive())
        setBounds(x(), y(), width(), height());
}
