#pragma once

#include "Controls.h"
#include "TColor.h"
#include "TNotifyEvent.h"

#include <QWidget>

// Base of the components that are widgets of their own: position and size in the
// parent's client coordinates, anchors, alignment, the visible and enabled flags
// and the click event (a left press and release over the control).
class TControl : public QWidget, public TControlProperties<TControl>
{
    Q_OBJECT
    CONTROL_PROPERTIES

public:
    explicit TControl(QWidget *parent = nullptr);

    // Asks CanAutoSize for the size to take while AutoSizeActive() answers true.
    void adjustRequestedSize(int &width, int &height);

    // A click as the user makes it: runs the control's reaction, then OnClick.
    virtual void Click();

    // Automatic sizing: while AutoSizeActive() answers true, every change of the
    // bounds asks CanAutoSize for the size to take instead.
    // Sizing waits while the design is loading and runs once it is done.
    virtual bool AutoSizeActive() const { return false; }
    virtual bool CanAutoSize(int & /*newWidth*/, int & /*newHeight*/) { return false; }

    // Called by the design loader when every component of the design is in place.
    Q_INVOKABLE virtual void Loaded();

protected:
    // The hint shows as a tooltip only while ShowHint is set.
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
