#pragma once
// Where the cryptogram's pieces stand in the view: the row of cipher slots, centred right of the
// side panel, and the alphabet of letter tiles below it.
constexpr int kSlotTop = 450;
constexpr int kSlotWidth = 40;  // for drops; the slot's picture is one pixel narrower
constexpr int kSlotHeight = 25;
constexpr int kLetterTop = 500;
constexpr int kLetterSize = 20;  // for presses; the tile's picture is one pixel smaller

constexpr int SlotLeft(int slotCount, int slot) {
    return (655 - 45 * slotCount) / 2 + 150 + 45 * slot;
}
constexpr int LetterLeft(int letter) {
    return 190 + 22 * letter;
}

// The slot whose rectangle holds the point, or -1.
constexpr int SlotAt(int slotCount, int x, int y) {
    if (y < kSlotTop || y >= kSlotTop + kSlotHeight) return -1;
    for (int i = 0; i < slotCount; ++i) {
        if (x >= SlotLeft(slotCount, i) && x < SlotLeft(slotCount, i) + kSlotWidth) return i;
    }
    return -1;
}

// The letter tile (0 for A to 25 for Z) whose rectangle holds the point, or -1.
constexpr int LetterAt(int x, int y) {
    if (y < kLetterTop || y >= kLetterTop + kLetterSize) return -1;
    for (int i = 0; i < 26; ++i) {
        if (x >= LetterLeft(i) && x < LetterLeft(i) + kLetterSize) return i;
    }
    return -1;
}
