#pragma once
// The instructions a puzzle shows in the sidebar's list panel: its two interface texts and the
// one of the skip button, one below the other in the sidebar's column.
#include "platform/Text.h"

// Draws the interface texts of the two keys and of "solve" (nothing without the Gui).
void DrawPuzzleTexts(WStringView firstKey, WStringView secondKey);
