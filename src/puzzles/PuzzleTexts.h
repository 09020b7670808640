#pragma once
// The instructions a puzzle shows in the side panel: interface texts one below the other, each
// centred in its rectangle.
#include <span>

#include "platform/Text.h"
#include "render/GuiText.h"

// A column of interface texts in the side panel's font: each key centred in a rectangle the size
// of `first`, the first in `first`, each next one `step` pixels lower.
struct TextColumn {
    std::span<const WStringView> keys;
    TextRect first;
    int step;
};

// Draws the column (nothing without the Gui).
void DrawTextColumn(const TextColumn& column);
// The sidebar's list panel: the interface texts of the two keys and of "solve".
void DrawPuzzleTexts(WStringView firstKey, WStringView secondKey);
