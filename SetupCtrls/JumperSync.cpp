/*
 * Copies each option group's state between its drop-down list and its jumper drawing, one
 * direction per handler.
 */
#include "JumperSync.h"

#include "TComboBox.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

void TwoPinListChanged(TComboBox *list, TTwoJumper *jumper)
{
    // Only the low bit counts: entry 3 closes the cap, entry 2 opens it.
    if (list && jumper)
        jumper->setClosed((list->itemIndex() & 1) != 0);
}

void TwoPinJumperClicked(TComboBox *list, TTwoJumper *jumper)
{
    if (list && jumper)
        list->setItemIndex(jumper->closed() ? 1 : 0);
}

void ThreePinListChanged(TComboBox *list, TThreeJumper *jumper)
{
    if (list && jumper)
        jumper->setJumperState(list->itemIndex() == 0 ? jsRight : jsLeft);
}

void ThreePinJumperClicked(TComboBox *list, TThreeJumper *jumper)
{
    if (!list || !jumper)
        return;
    // A cap taken off goes on the left pair before the list copies it.
    if (jumper->jumperState() == jsOpen)
        jumper->setJumperState(jsLeft);
    list->setItemIndex(jumper->jumperState() == jsLeft ? 1 : 0);
    if (const TNotifyEvent change = list->onChange())
        change(list);
}

void ShowFirstEntry(TComboBox *list)
{
    if (list)
        list->setItemIndex(0);
}
