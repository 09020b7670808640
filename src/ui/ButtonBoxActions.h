#pragma once
// What the buttons of a plain button box do, by box number.
enum class ButtonSet { None, Ok, YesNo };

ButtonSet ButtonsOfBox(int number);
// The yes or ok button (and Enter) of a button box of this number.
void RunFirstButtonAction(int number);
// The no or cancel button (and Escape).
void RunSecondButtonAction(int number);
