#pragma once

class TComboBox;
class TDipSwitch;

// What a product's handlers do to keep a list of settings, such as base
// addresses, and the DIP-switch bank that sets them in step: entry i of the
// list stands for the switch value i, switch 1 being its lowest bit. Null
// arguments are allowed and do nothing.

// The switches take the chosen entry's value; no entry chosen leaves them.
void DipSwitchListChanged(TComboBox *list, TDipSwitch *bank);
// The list shows the switches' entry, or none when the list has no entry for
// them. For a flip, and on entering the group.
void DipSwitchChanged(TComboBox *list, TDipSwitch *bank);
