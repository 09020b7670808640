/*
 * Keeps the row of letters as one string and works out tile positions from it on demand, centred
 * on the board. Two presses choose the tiles of a swap, Advance runs its progress from 0 to 1, and
 * only at the end are the letters exchanged. Until then SlideOffset alone moves the two tiles.
 */
#include "puzzles/AnagramRow.h"

#include <utility>

void AnagramRow::SetBoard(int left, int top, int right, int bottom) {
    boardLeft_ = left;
    boardTop_ = top;
    boardRight_ = right;
    boardBottom_ = bottom;
}

bool AnagramRow::SetUpStage(int stage) {
    sliding_ = false;
    slideProgress_ = 0;
    selected_ = other_ = -1;
    if (stage < 0 || stage >= kAnagramStageCount) {
        current_.clear();
        answer_.clear();
        return false;
    }
    current_ = AnagramStageAt(stage).start;
    answer_ = AnagramStageAt(stage).answer;
    return true;
}

// "DEK POLE" is 7 * 50 + 8 = 358 wide; on a board from 0 to 800 it starts at 221, and index 4
// stands at 221 + 150 + 8 = 379.
int AnagramRow::CharacterX(int index) const {
    int rowWidth = 0;
    for (char16_t c : current_.view()) rowWidth += WidthOf(c);
    int x = (boardRight_ - rowWidth - boardLeft_) / 2 + boardLeft_;
    for (int i = 0; i < index; ++i) x += WidthOf(current_[i]);
    return x;
}

int AnagramRow::RowY() const {
    return (boardBottom_ - boardTop_ - kTileHeight) / 2 + boardTop_;
}

int AnagramRow::TileAt(int x, int y) const {
    const int top = RowY();
    if (y < top || y >= top + kTileHeight) return -1;
    int left = CharacterX(0);
    for (int i = 0; i < length(); ++i) {
        const char16_t c = current_[i];
        if (c != u' ' && x >= left && x < left + kLetterWidth) return i;
        left += WidthOf(c);
    }
    return -1;
}

AnagramPress AnagramRow::Press(int index) {
    if (sliding_ || index < 0 || index >= length() || current_[index] == u' ') {
        return AnagramPress::Nothing;
    }
    if (selected_ < 0) {
        selected_ = index;
        return AnagramPress::Selected;
    }
    if (selected_ == index) {
        selected_ = -1;
        return AnagramPress::Deselected;
    }
    other_ = index;
    // The left tile must be selected_: the sum below runs rightwards from it, and SlideOffset
    // moves it right and the other left.
    if (other_ < selected_) std::swap(selected_, other_);
    sliding_ = true;
    slideProgress_ = 0;
    slideDistance_ = 0;
    for (int i = selected_; i < other_; ++i) slideDistance_ += WidthOf(current_[i]);
    // Neighbours slide at speed 1.8 and tiles twelve apart at 0.7, so a longer way takes more
    // time.
    slideSpeed_ = 1.0f + 0.1f * static_cast<float>(9 - (other_ - selected_));
    return AnagramPress::SwapStarted;
}

bool AnagramRow::Advance(float dt) {
    if (!sliding_) return false;
    slideProgress_ += dt * slideSpeed_;
    if (slideProgress_ < 1.0f) return false;
    FinishSwap();
    return true;
}

void AnagramRow::FinishSwap() {
    sliding_ = false;
    slideProgress_ = 0;
    if (selected_ >= 0 && other_ >= 0) {
        WString row(current_.view());
        std::swap(row[selected_], row[other_]);
        current_ = row;
    }
    selected_ = other_ = -1;
}

void AnagramRow::Solve() {
    current_ = answer_;
    // With the indices cleared first, FinishSwap only ends a running slide and leaves the answer's
    // letters alone.
    selected_ = other_ = -1;
    FinishSwap();
}

bool AnagramRow::IsSolved() const {
    // A stage that does not exist has an empty row and answer; the length test keeps these from
    // counting as solved.
    return length() > 0 && current_ == answer_;
}

float AnagramRow::SlideOffset(int index) const {
    if (!sliding_) return 0;
    const float offset = static_cast<float>(slideDistance_) * slideProgress_;
    if (index == selected_) return offset;
    if (index == other_) return -offset;
    return 0;
}
