#pragma once

class TComboBox;
class TThreeJumper;
class TTwoJumper;

// What a product's handlers do to keep an option group's drop-down list and its
// jumper drawing in step. Null arguments are allowed and do nothing.

// Two-pin groups: an odd entry ("Enabled") means the cap is fitted.
void TwoPinListChanged(TComboBox *list, TTwoJumper *jumper);
void TwoPinJumperClicked(TComboBox *list, TTwoJumper *jumper);

// Three-pin groups: the first entry puts the cap on the right pair, any other
// choice (or none) on the left pair. A click that took the cap off puts it on
// the left pair, since it never stays off; the list follows and its OnChange runs.
void ThreePinListChanged(TComboBox *list, TThreeJumper *jumper);
void ThreePinJumperClicked(TComboBox *list, TThreeJumper *jumper);

// Entering a group's panel shows the list's first entry without touching the jumper.
void ShowFirstEntry(TComboBox *list);
