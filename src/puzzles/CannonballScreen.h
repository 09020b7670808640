#pragma once
// The cannonball puzzle: a grid of stones, some hiding cannonballs, whose size grows with the
// node. A left press uncovers a stone (the first one is never a cannonball), a right press
// flags or unflags it. Uncovering every safe stone wins one extra hint; a cannonball loses.
// The button box's "newgame" starts another game.
#include <nlohmann/json.hpp>

#include "puzzles/CannonballGrid.h"
#include "screens/ScreenBase.h"

class CannonballScreen : public ScreenBase {
public:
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
