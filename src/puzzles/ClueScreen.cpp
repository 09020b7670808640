#include "puzzles/ClueScreen.h"

#include "puzzles/PuzzleTexts.h"

ClueScreen::ClueScreen() {
    levelTimer = true;
}

void ClueScreen::Draw() {
    ScreenBase::Draw();
    DrawTextColumn({u"clue1", u"clue2"}, {15, 55, 135, 205}, 150);
}
