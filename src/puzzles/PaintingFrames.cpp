/*
 * Holds the arrangement of the paintings and the state of a swap, without touching any pictures.
 * Press picks two frames, Advance moves the swap on, and FinishSwap exchanges the paintings; until
 * then both still count as hanging in their old frames.
 */
#include "puzzles/PaintingFrames.h"

#include "puzzles/RandomOrder.h"

namespace {

constexpr std::array<FramePoint, PaintingFrames::kCount> kCorners{{
    {264, 12},
    {408, 12},
    {552, 12},
    {264, 188},
    {552, 188},
    {264, 362},
    {408, 362},
    {552, 362},
}};
constexpr int kFrameWidth = 110, kFrameHeight = 140;

FramePoint Between(FramePoint from, FramePoint to, float t) {
    return {(1 - t) * from.x + t * to.x, (1 - t) * from.y + t * to.y};
}

}  // namespace

FramePoint PaintingFrames::FrameCorner(int frame) {
    return kCorners[frame];
}

int PaintingFrames::FrameAt(int x, int y) {
    for (int f = 0; f < kCount; ++f) {
        const int left = static_cast<int>(kCorners[f].x), top = static_cast<int>(kCorners[f].y);
        // Right and bottom edges are excluded: frame 0 covers x 264 to 373 and y 12 to 151.
        // Presses in the gaps between frames hit nothing.
        if (x >= left && x < left + kFrameWidth && y >= top && y < top + kFrameHeight) return f;
    }
    return -1;
}

void PaintingFrames::Shuffle() {
    // Draws again until the limit holds, which also rules out starting solved.
    do DrawRandomOrder(frames_);
    while (InOwnFrame() > kMaxInOwnFrame);
}

void PaintingFrames::HangInOrder() {
    for (int f = 0; f < kCount; ++f) frames_[f] = static_cast<std::int16_t>(f);
}

FramePress PaintingFrames::Press(int frame) {
    if (swapping_ || IsSolved() || frame < 0) return FramePress::Ignored;
    if (selected_ == kNone) {
        selected_ = static_cast<std::int16_t>(frame);
        return FramePress::Selected;
    }
    if (selected_ == frame) {
        selected_ = kNone;
        return FramePress::Deselected;
    }
    other_ = static_cast<std::int16_t>(frame);
    swapping_ = true;
    progress_ = 0;
    return FramePress::SwapStarted;
}

bool PaintingFrames::Advance(float dt) {
    if (!swapping_) return false;
    // With steps of 0.5 s progress goes 0.75, then 1.5, and the second step ends the swap.
    progress_ += dt * kSwapSpeed;
    if (progress_ < 1) return false;
    FinishSwap();
    return true;
}

void PaintingFrames::FinishSwap() {
    swapping_ = false;
    progress_ = 0;
    // With only one frame selected nothing is exchanged and the selection is just dropped, so
    // calling this without a swap does no harm.
    if (selected_ != kNone && other_ != kNone) std::swap(frames_[selected_], frames_[other_]);
    selected_ = kNone;
    other_ = kNone;
}

// Valid only during a swap, as both frames serve as indexes. From frame 0 to frame 2 at progress
// 0.25, x is 336 one way and 480 the other.
FramePoint PaintingFrames::SwapCorner(bool fromOther) const {
    const FramePoint a = kCorners[selected_], b = kCorners[other_];
    return fromOther ? Between(b, a, progress_) : Between(a, b, progress_);
}

int PaintingFrames::InOwnFrame() const {
    int count = 0;
    for (int f = 0; f < kCount; ++f) count += frames_[f] == f;
    return count;
}
