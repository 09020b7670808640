#pragma once
// The rules of the anagram's row of letter tiles: the stage's start row and answer, where each
// tile stands on the board, selecting a tile, the swap of two tiles and its slide, and whether
// the row spells the answer. Blanks are gaps between words: they are not tiles and never move.
#include <cstdint>

#include "platform/Text.h"

struct AnagramStage {
    WStringView start;   // capital letters and blanks
    WStringView answer;  // the same letters in order; blanks at the same places
};

// The stages of the game, 0 to 2.
constexpr int kAnagramStageCount = 3;
const AnagramStage& AnagramStageAt(int stage);

// What a press on a tile did.
enum class AnagramPress : std::uint8_t { Nothing, Selected, Deselected, SwapStarted };

class AnagramRow {
public:
    static constexpr int kLetterWidth = 50;
    static constexpr int kBlankWidth = 8;
    static constexpr int kTileHeight = 67;

    // The board's rectangle in view pixels; the row is centred on it.
    void SetBoard(int left, int top, int right, int bottom);
    // Copies the stage's start row and answer; false (the row left empty) for a stage that
    // does not exist.
    bool SetUpStage(int stage);

    // Index of the letter tile whose 50 x 67 rectangle holds the point, or -1.
    int TileAt(int x, int y) const;
    // Left edge of the character at the index (blanks advance the row too).
    int CharacterX(int index) const;
    int RowY() const;

    // A press on the tile at the index; ignored during a swap.
    AnagramPress Press(int index);
    // Advances a running swap; true when this call finished it.
    bool Advance(float dt);
    // Puts the answer in place at once, as a finished swap would leave it.
    void Solve();
    bool IsSolved() const;

    // How far the tile drawn at the index stands from its place during a swap, in pixels.
    float SlideOffset(int index) const;

    WStringView current() const { return current_.view(); }
    WStringView answer() const { return answer_.view(); }
    int length() const { return static_cast<int>(current_.size()); }
    int selected() const { return selected_; }
    int other() const { return other_; }
    bool sliding() const { return sliding_; }
    float slideProgress() const { return slideProgress_; }
    float slideSpeed() const { return slideSpeed_; }
    int slideDistance() const { return slideDistance_; }

private:
    static int WidthOf(char16_t c) { return c == u' ' ? kBlankWidth : kLetterWidth; }
    void FinishSwap();

    int boardLeft_ = 0, boardTop_ = 0, boardRight_ = 0, boardBottom_ = 0;
    FixedWString<20> current_;
    FixedWString<20> answer_;
    bool sliding_ = false;
    float slideProgress_ = 0;
    float slideSpeed_ = 0;
    int slideDistance_ = 0;
    int selected_ = -1;
    int other_ = -1;
};
