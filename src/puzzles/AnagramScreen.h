#pragma once
// The anagram puzzle: a row of letter tiles on a board that the player puts in order by
// swapping two tiles at a time, in three stages chosen by "node1_puzzlestate" (3, 4 and 5).
// Each solved stage fades out its scroll piece, advances the tag and shows the letter "scroll";
// after the last the game goes back to "arch_puzzle". The sidebar's skip solves the stage.
#include <array>
#include <nlohmann/json.hpp>

#include "puzzles/AnagramRow.h"
#include "screens/ScreenBase.h"

// What the last solved stage queues.
inline constexpr WStringView kAnagramSolvedScript = u"fade out, scene arch_puzzle, fade in";

class AnagramScreen : public ScreenBase {
public:
    // Finds the letter tiles "block-A.png" to "block-Z.png" and the board "board.png" in the
    // current scene and sets up the stage of the tag.
    AnagramScreen();
    ~AnagramScreen() override;

    void Update(float dt) override;
    void Draw() override;
    void OnLeftDown(int x, int y) override;
    // "reset": the stage of the tag again; "solve": the stage solved at once.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    // The stage, the row, the answer and the selection.
    void AddStateJson(nlohmann::json& screen) const override;
    const AnagramRow& row() const { return row_; }
    int stage() const { return stage_; }

private:
    void SetUpStage();
    // After a swap: the stage's scripts when the row spells the answer.
    void CheckSolved();
    // The tile of the character at the index, where it stands now (blanks draw nothing).
    void DrawTile(int index);

    std::array<SceneObject*, 26> blocks_{};
    AnagramRow row_;
    int stage_ = 0;
};
