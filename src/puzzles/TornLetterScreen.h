#pragma once
// The torn letter puzzle: twenty pieces lie in two columns beside a board; each dragged near its
// own place snaps into it and stays. When all lie in place they fade, the whole letter is shown
// as a document and the game moves on to the map of node 7.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "puzzles/LetterPieces.h"
#include "screens/ScreenBase.h"

class SceneObject;

class TornLetterScreen : public ScreenBase {
public:
    // Shows the list panel, empties the inventory and scatters the pieces.
    TornLetterScreen();
    ~TornLetterScreen() override;

    void Update(float dt) override;
    void Draw() override;
    void OnLeftDown(int x, int y) override;
    void OnLeftUp(int x, int y) override;
    // "solve" (also the skip button and the last snap) fades the pieces and moves on.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    const LetterPieces& Pieces() const { return pieces_; }
    // The piece objects in scatter order (null where the scene has none).
    const std::array<SceneObject*, LetterPieces::kCount>& PieceObjects() const { return objects_; }
    std::int16_t DraggedPiece() const { return dragged_; }
    // What the state dump shows under "screen".
    void AddStateJson(nlohmann::json& screen) const override;

private:
    void Scatter();

    std::array<SceneObject*, LetterPieces::kCount> objects_{};  // not owned; scatter order
    LetterPieces pieces_;
    std::int16_t dragged_ = -1;  // index into objects_
};
