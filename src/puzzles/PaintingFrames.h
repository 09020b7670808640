#pragma once
// The eight frames of the paintings puzzle (a three-by-three grid without its centre), the
// painting hanging in each, the selected frame and the running swap of two paintings. Solved
// when frame f holds painting f for every f.
#include <array>
#include <cstdint>

struct FramePoint {
    float x = 0, y = 0;
};

// What a press on a frame did.
enum class FramePress { Ignored, Selected, Deselected, SwapStarted };

class PaintingFrames {
public:
    static constexpr int kCount = 8;
    static constexpr std::int16_t kNone = -1;
    static constexpr float kSwapSpeed = 1.5f;  // of the whole way per second
    static constexpr int kMaxInOwnFrame = 2;   // after a shuffle

    // Where a painting hanging in the frame has its top-left corner.
    static FramePoint FrameCorner(int frame);
    // The frame whose rectangle holds the point, tested from 0 to 7; -1 for none.
    static int FrameAt(int x, int y);

    // A random arrangement with at most two paintings in their own frames, drawn with the
    // engine's generator.
    void Shuffle();
    void HangInOrder();

    // Selects, deselects or starts a swap; ignored during a swap and once solved.
    FramePress Press(int frame);
    // Advances a running swap; true when it finished in this step.
    bool Advance(float dt);
    // Ends the swap: the two paintings change frames when both frames are set; the selection
    // and the swap are cleared.
    void FinishSwap();
    // Where the painting leaving the selected frame (or, with `fromOther`, the one leaving the
    // other frame) is at the current point of the swap.
    FramePoint SwapCorner(bool fromOther) const;

    std::int16_t PaintingIn(int frame) const { return frames_[frame]; }
    std::int16_t Selected() const { return selected_; }
    std::int16_t Other() const { return other_; }
    bool IsSwapping() const { return swapping_; }
    float Progress() const { return progress_; }
    int InOwnFrame() const;
    bool IsSolved() const { return InOwnFrame() == kCount; }

private:
    std::array<std::int16_t, kCount> frames_{0, 1, 2, 3, 4, 5, 6, 7};
    std::int16_t selected_ = kNone;
    std::int16_t other_ = kNone;
    bool swapping_ = false;
    float progress_ = 0;
};
