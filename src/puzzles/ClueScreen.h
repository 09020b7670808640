#pragma once
// The screen of clue scenes: the level clock and two clue texts in the side panel.
#include "screens/ScreenBase.h"

class ClueScreen : public ScreenBase {
public:
    ClueScreen();
    // The base screen, then the interface texts "clue1" and "clue2" one below the other.
    void Draw() override;
};
