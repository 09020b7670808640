#pragma once
// The tomb puzzle: an inventory scene whose pieces are gathered and placed by item use and
// scripts; once they are all in place ("node11_puzzlestate" 4) the eight buttons of the tomb,
// which the scene's hotspots report with the action "button" and their number, must be pressed
// in the order 1 to 8 to open the passage.
#include <nlohmann/json.hpp>

#include "puzzles/TombSequence.h"
#include "screens/ScreenBase.h"

class TombScreen : public ScreenBase {
public:
    TombScreen();
    ~TombScreen() override;

    void Draw() override;
    // "test" (after each step of the first phase), "solve" (also the skip button) and
    // "button" with the button's number.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    const TombSequence& Sequence() const { return sequence_; }
    // What the state dump shows under "screen".
    void AddStateJson(nlohmann::json& screen) const override;

private:
    void PressButton(int button);

    TombSequence sequence_;
};
