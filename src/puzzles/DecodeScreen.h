#pragma once
// The cryptogram: the node's message with some letters shown as symbols; the player drags
// letters of the alphabet onto the symbols' slots (a right press clears one) until every slot
// carries its letter. A placed letter appears in the message one occurrence after another
// over a second; hints make a wrong slot and its letter blink. A message that leaves no slot
// to fill counts as solved at once.
#include <nlohmann/json.hpp>

#include "files/EngineTextKeys.h"
#include "puzzles/Cryptogram.h"
#include "puzzles/PuzzleTexts.h"
#include "screens/ScreenBase.h"

inline constexpr WStringView kDecodeColumnKeys[] = {EngineText::decode1, EngineText::decode2,
                                                    EngineText::decode3};

class DecodeScreen : public ScreenBase {
public:
    static constexpr TextColumn kTextColumn{kDecodeColumnKeys, {15, 55, 135, 155}, 100};

    // Remembers the location, reads the message of "current_node", chooses the slots and finds
    // the tiles "letter.png" and "symbol.png".
    DecodeScreen();

    void Update(float dt) override;
    void Draw() override;
    // The presses go to the puzzle only: no idle reset, nothing for the sidebar.
    void OnLeftDown(int x, int y) override;
    void OnRightDown(int x, int y) override;
    void OnLeftUp(int x, int y) override;
    // "hint": a slot that is not right blinks with its letter for three seconds.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;

    // The slots (plain letter, symbol, guess), the dragged letter, the hint and the reveal.
    void AddStateJson(nlohmann::json& screen) const override;
    const Cryptogram& cryptogram() const { return cryptogram_; }
    char16_t draggedLetter() const { return draggedLetter_; }
    float hintFlash() const { return hintFlash_; }

private:
    // Leaves the puzzle by the node's scripts when every slot is right.
    void CheckSolution();
    void DrawMessage();
    void DrawSlots();
    void DrawAlphabet();
    void DrawDraggedLetter();
    bool Blinking() const;

    Cryptogram cryptogram_;
    SceneObject* letterTile_ = nullptr;
    SceneObject* symbolTile_ = nullptr;
    char16_t draggedLetter_ = 0;
    int grabX_ = 0, grabY_ = 0;
    float hintFlash_ = 0;
    char16_t hintLetter_ = 0;
    char16_t hintSymbol_ = 0;
    WString shown_;  // a line as it shows, reused from frame to frame
};
