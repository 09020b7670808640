/*
 * Raises the base's timer flag and draws its text column over the base screen.
 */
#include "puzzles/ClueScreen.h"

ClueScreen::ClueScreen() {
    levelTimer = true;
}

void ClueScreen::Draw() {
    ScreenBase::Draw();
    DrawTextColumn(kTextColumn);
}
