#include "puzzles/ClueScreen.h"

#include "files/EngineTextKeys.h"
#include "puzzles/PuzzleTexts.h"

ClueScreen::ClueScreen() {
    levelTimer = true;
}

void ClueScreen::Draw() {
    ScreenBase::Draw();
    DrawTextColumn({EngineText::clue1, EngineText::clue2}, {15, 55, 135, 205}, 150);
}
