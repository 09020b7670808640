#pragma once
// The figurines puzzle, an inventory scene: five figurines from the inventory, taken into the
// hand, are placed on five pedestals, where each shows as a knight. Solved when every pedestal
// holds its own figurine; placed figurines stay when the scene is left.
#include <array>
#include <nlohmann/json.hpp>

#include "puzzles/FigurinePedestals.h"
#include "screens/ScreenBase.h"

class SceneObject;

class FigurinesScreen : public ScreenBase {
public:
    // Reads the pedestals from their tags and finds the knights.
    FigurinesScreen();
    // Writes the pedestals back into their tags.
    ~FigurinesScreen() override;

    void Draw() override;
    // A press on a pedestal places the figurine in the hand (the one there before comes into
    // the hand), or with an empty hand picks the pedestal's figurine up.
    void OnLeftDown(int x, int y) override;
    // "solve" (also the skip button and the last correct figurine).
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    const FigurinePedestals& Pedestals() const { return pedestals_; }
    // What the state dump shows under "screen".
    void AddStateJson(nlohmann::json& screen) const override;

private:
    void PlaceFromHand(int pedestal, WStringView item);
    void KeepPedestals() const;

    std::array<SceneObject*, FigurinePedestals::kCount> knights_{};  // not owned
    FigurinePedestals pedestals_;
};
