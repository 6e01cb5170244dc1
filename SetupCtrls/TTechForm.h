#pragma once

#include "TButton.h"
#include "TForm.h"
#include "TMemo.h"

#include <QPointer>

// The technical-support window: how to reach the maker, and a Close button.
class TTechForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TMemo *TechMemo READ techMemo)
    Q_PROPERTY(TButton *CloseButton READ closeButton)

public:
    // A window of its own, owned by `owner`.
    explicit TTechForm(QWidget *owner = nullptr);

    TMemo *techMemo() const { return m_techMemo; }
    void setTechMemo(TMemo *memo) { m_techMemo = memo; }
    TButton *closeButton() const { return m_closeButton; }
    void setCloseButton(TButton *button) { m_closeButton = button; }

private:
    QPointer<TMemo> m_techMemo;
    QPointer<TButton> m_closeButton;
};
