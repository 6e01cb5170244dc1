#pragma once

#include "Controls.h"
#include "TNotifyEvent.h"

#include <QPushButton>

// A push button. Default answers Enter and Cancel answers Esc anywhere in its
// window; OnClick runs for a click, Space, or either key.
class TButton : public QPushButton, public TControlBounds<TButton>
{
    Q_OBJECT
    CONTROL_BOUNDS_PROPERTIES
    Q_PROPERTY(Controls::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ cancel WRITE setCancel)
    Q_PROPERTY(int TabOrder READ tabOrder WRITE setTabOrder)
    Q_PROPERTY(TNotifyEvent OnClick READ onClick WRITE setOnClick)

public:
    explicit TButton(QWidget *parent = nullptr);

    // Default stays set wherever the focus is: QPushButton drops its own flag
    // when an auto-default button outside a dialog loses the focus.
    bool isDefault() const { return m_default; }
    void setDefault(bool value)
    {
        m_default = value;
        QPushButton::setDefault(value);
    }
    bool cancel() const { return m_cancel; }
    void setCancel(bool value) { m_cancel = value; }
    // The first control of its window to take the focus when the window opens is
    // the one with the lowest TabOrder.
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }

    TNotifyEvent onClick() const { return m_onClick; }
    void setOnClick(const TNotifyEvent &handler) { m_onClick = handler; }

    // The Default or Cancel button among the visible, enabled buttons of a window.
    static TButton *defaultButtonOf(const QWidget *window);
    static TButton *cancelButtonOf(const QWidget *window);

private:
    TNotifyEvent m_onClick;
    bool m_default = false;
    bool m_cancel = false;
    int m_tabOrder = -1;
};
