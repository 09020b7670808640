#pragma once
// The screen of node puzzles made of scene objects and their scripts ("gen" scenes): an
// inventory scene whose scripts ask, with the action "test <node>", whether the node's puzzle
// is complete; when it is, the node's ending plays (a gem, then the next node's map).
#include <nlohmann/json.hpp>

#include "screens/ScreenBase.h"

class NodePuzzleScreen : public ScreenBase {
public:
    NodePuzzleScreen();
    ~NodePuzzleScreen() override;

    // "test" with "node5", "node7" or "node8": the node's ending when its tags say the puzzle
    // is complete; every other word does nothing.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    void AddStateJson(nlohmann::json& screen) const override;
};
