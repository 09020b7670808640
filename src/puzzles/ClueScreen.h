#pragma once
// The screen of clue scenes: the level clock and two clue texts in the side panel.
#include "files/EngineTextKeys.h"
#include "puzzles/PuzzleTexts.h"
#include "screens/ScreenBase.h"

inline constexpr WStringView kClueColumnKeys[] = {EngineText::clue1, EngineText::clue2};

class ClueScreen : public ScreenBase {
public:
    static constexpr TextColumn kTextColumn{kClueColumnKeys, {15, 55, 135, 205}, 150};

    ClueScreen();
    // The base screen, then the interface texts "clue1" and "clue2" one below the other.
    void Draw() override;
};
