#pragma once

#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TRichEdit.h"

#include <QPointer>

// The instructions window: a heading, the instructions as rich text, and the
// Start button that begins the guided tour.
class THelpForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TRichEdit *HelpRich READ helpRich)
    Q_PROPERTY(TLabel *HelpLabel READ helpLabel)
    Q_PROPERTY(TButton *StartButton READ startButton)

public:
    // A window of its own, owned by `owner`.
    explicit THelpForm(QWidget *owner = nullptr);

    TRichEdit *helpRich() const { return m_helpRich; }
    void setHelpRich(TRichEdit *rich) { m_helpRich = rich; }
    TLabel *helpLabel() const { return m_helpLabel; }
    void setHelpLabel(TLabel *label) { m_helpLabel = label; }
    TButton *startButton() const { return m_startButton; }
    void setStartButton(TButton *button) { m_startButton = button; }

public slots:
    // Hides the window and starts the tour on the main window's board picture.
    void StartButtonClick(QObject *Sender);

private:
    QPointer<TRichEdit> m_helpRich;
    QPointer<TLabel> m_helpLabel;
    QPointer<TButton> m_startButton;
};
