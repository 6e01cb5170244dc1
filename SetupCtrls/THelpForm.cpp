#include "THelpForm.h"

#include "Application.h"
#include "Fonts.h"
#include "TBoardImage.h"

#include <QCoreApplication>

THelpForm::THelpForm(QWidget *owner) : TForm(owner, Qt::Window)
{
    setFont(DefaultFormFont());
}

void THelpForm::StartButtonClick(QObject *)
{
    hide();
    TForm *main = ApplicationMainForm();
    if (!main)
        return;
    // The first board picture among the main window's own controls; a class
    // derived from the board picture starts a tour as well.
    for (QObject *child : main->clientArea()->children()) {
        if (child->inherits("TBoardImage")) {
            QEvent tour(StartTourEventType());
            QCoreApplication::sendEvent(child, &tour);
            break;
        }
    }
}
