#pragma once
// The cannonball puzzle: a grid of stones, some hiding cannonballs, whose size grows with the
// node. A left press uncovers a stone (the first one is never a cannonball), a right press
// flags or unflags it. Uncovering every safe stone wins one extra hint; a cannonball loses.
// The button box's "newgame" starts another game.
#include <nlohmann/json.hpp>

#include "files/EngineTextKeys.h"
#include "puzzles/CannonballGrid.h"
#include "render/GuiText.h"
#include "screens/ScreenBase.h"

inline constexpr WStringView kCannonballHintKeys[] = {EngineText::hint1, EngineText::hint2,
                                                      EngineText::hint3, EngineText::hint4};

class CannonballScreen : public ScreenBase {
public:
    // The hint texts of the side panel, one below the other in this rectangle, each as tall as
    // its wrapped lines and kHintTextGap apart.
    static constexpr TextRect kHintRect{15, 70, 135, 355};
    static constexpr int kHintFont = 5;
    static constexpr int kHintTextGap = 10;
    static constexpr std::uint32_t kHintFlags = kTextCentreX;

    // Finds the tiles "grid.tga", "stone.tga", "flag.tga" and "cannonball.tga" and sizes the
    // grid by "current_node".
    CannonballScreen();

    void Draw() override;
    // The presses go to the grid only: no idle reset, nothing for the sidebar.
    void OnLeftDown(int x, int y) override;
    void OnRightDown(int x, int y) override;
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    // The size, the cannonballs, whether the game is over and every cell's state and content.
    void AddStateJson(nlohmann::json& screen) const override;
    const CannonballGrid& grid() const { return grid_; }
    bool gameOver() const { return gameOver_; }

private:
    void DrawSidePanel();
    void DrawCell(int cell);

    SceneObject* gridTile_ = nullptr;
    SceneObject* stoneTile_ = nullptr;
    SceneObject* flagTile_ = nullptr;
    SceneObject* ballTile_ = nullptr;
    CannonballGrid grid_;
    bool gameOver_ = false;
};
