#pragma once
// The paintings puzzle: eight paintings hang shuffled in eight frames; a press selects a
// painting, a press on another frame swaps the two in a short slide, and when every painting
// hangs in its own frame the scene becomes an inventory scene for the rest of the node.
#include <array>
#include <nlohmann/json.hpp>

#include "puzzles/PaintingFrames.h"
#include "screens/ScreenBase.h"

class SceneObject;

class PaintingsScreen : public ScreenBase {
public:
    PaintingsScreen();
    ~PaintingsScreen() override;

    void Update(float dt) override;
    void Draw() override;
    void OnLeftDown(int x, int y) override;
    // "solve" (also the skip button) hangs every painting in its own frame.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    const PaintingFrames& Frames() const { return frames_; }
    // What the state dump shows under "screen".
    void AddStateJson(nlohmann::json& screen) const override;

private:
    void HangEveryPainting();
    void FinishSwap();
    SceneObject* PaintingInFrame(int frame) const;

    std::array<SceneObject*, PaintingFrames::kCount> paintings_{};  // not owned
    PaintingFrames frames_;
};
