#pragma once

#include "TButton.h"
#include "TForm.h"
#include "TMemo.h"

#include <QPointer>

// The installed-boards window: one line per board the driver reports.
class TPCIForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TMemo *PCIMemo READ pciMemo)
    Q_PROPERTY(TButton *CloseButton READ closeButton)

public:
    // A window of its own, owned by `owner`.
    explicit TPCIForm(QWidget *owner = nullptr);

    TMemo *pciMemo() const { return m_pciMemo; }
    void setPCIMemo(TMemo *memo) { m_pciMemo = memo; }
    TButton *closeButton() const { return m_closeButton; }
    void setCloseButton(TButton *button) { m_closeButton = button; }

private:
    QPointer<TMemo> m_pciMemo;
    QPointer<TButton> m_closeButton;
};
