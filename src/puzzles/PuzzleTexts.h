#pragma once
// The instructions a puzzle shows in the side panel: interface texts one below the other, each
// centred in its rectangle.
#include <initializer_list>

#include "platform/Text.h"
#include "render/GuiText.h"

// Draws the interface texts of the keys in font 5, the first in `first`, each next one `step`
// pixels lower (nothing without the Gui).
void DrawTextColumn(std::initializer_list<WStringView> keys, TextRect first, int step);
// The sidebar's list panel: the interface texts of the two keys and of "solve".
void DrawPuzzleTexts(WStringView firstKey, WStringView secondKey);
