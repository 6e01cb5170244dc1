/*
 * Builds the technical-support window as a top-level window with the default form font.
 */
#include "TTechForm.h"

#include "Fonts.h"

TTechForm::TTechForm(QWidget *owner) : TForm(owner, Qt::Window)
{
    setFont(DefaultFormFont());
}
