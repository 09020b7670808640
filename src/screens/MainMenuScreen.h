#pragma once
// The main menu: draws the current player's name over the menu scene and answers "player" by
// loading the current player's slot, or by asking for a new player when there is none to load.
#include "render/GuiText.h"
#include "screens/ScreenBase.h"

class MainMenuScreen : public ScreenBase {
public:
    static constexpr TextRect kNameRect = {494, 350, 740, 380};
    static constexpr int kNameFont = 2;
    static constexpr int kNameColour = 3;

    // Only the player's name; the menu itself is the scene's objects and the menu box.
    void Draw() override;
    // "player" loads the current slot; when none is set or it cannot be loaded, the name box
    // opens for a new player.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;
    void AddStateJson(nlohmann::json& screen) const override;
};
