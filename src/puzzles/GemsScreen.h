#pragma once
// The gems puzzle, the last of the game: sixteen gems dragged into the sockets of a board, each
// into a socket of its own shape, never two of a colour side by side. A full board without a
// clash plays the closing story and returns to the main menu.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "puzzles/GemBoard.h"
#include "screens/ScreenBase.h"

class SceneObject;

class GemsScreen : public ScreenBase {
public:
    // With "node12_puzzlestate" 2 (the game was finished before) the solved board shows and
    // the ending runs again, without the bursts.
    GemsScreen();
    ~GemsScreen() override;

    void Update(float dt) override;
    void Draw() override;
    void OnLeftDown(int x, int y) override;
    void OnLeftUp(int x, int y) override;
    // "solve" (also the skip button and the last fitting drop); "solve" "noexp" without bursts.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    const GemBoard& Board() const { return board_; }
    SceneObject* Gem(int gem) const { return gems_[gem]; }
    std::int16_t DraggedGem() const { return dragged_; }
    // What the state dump shows under "screen".
    void AddStateJson(nlohmann::json& screen) const override;

private:
    void Retint();
    void MoveToSocket(int gem, int socket);
    int SocketAt(int x, int y) const;
    void Burst(int gem);

    std::array<SceneObject*, GemBoard::kCount> gems_{};     // not owned
    std::array<SceneObject*, GemBoard::kCount> sockets_{};  // the scene's first 16 hotspots
    GemBoard board_;
    std::int16_t dragged_ = -1;
    std::int16_t dragStartX_ = 0, dragStartY_ = 0;
    std::int16_t fromSocket_ = -1;
};
