/*
 * Creates the installed-boards window as a separate top-level window with the default form font.
 */
#include "TPCIForm.h"

#include "Fonts.h"

TPCIForm::TPCIForm(QWidget *owner) : TForm(owner, Qt::Window)
{
    setFont(DefaultFormFont());
}
