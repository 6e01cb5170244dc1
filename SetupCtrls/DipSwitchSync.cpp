/*
 * Copies a setting between a list and its DIP-switch bank, the list index and the switch value
 * being equal.
 */
#include "DipSwitchSync.h"

#include "TComboBox.h"
#include "TDipSwitch.h"

void DipSwitchListChanged(TComboBox *list, TDipSwitch *bank)
{
    if (list && bank && list->itemIndex() >= 0)
        bank->setValue(list->itemIndex());
}

void DipSwitchChanged(TComboBox *list, TDipSwitch *bank)
{
    // A switch value of 5 against four entries selects no entry (-1).
    if (list && bank)
        list->setItemIndex(bank->value() < list->count() ? bank->value() : -1);
}
