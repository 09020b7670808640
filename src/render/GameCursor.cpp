/*
 * Keeps the pointer position and a blink clock, and draws the arrow with a pulsing highlight over
 * it when asked. UpdateBlink advances the clock, and HighlightOpacity derives the pulse from its
 * phase and timer at the moment DrawCursor needs it.
 */
#include "render/GameCursor.h"

#include "platform/Singletons.h"

namespace {

// 1 / 0.33 s: the highlight's opacity goes from 0 to 255 over one blink phase.
constexpr float kPerBlink = 3.030303f;

}  // namespace

void GameCursor::SetPictures(std::unique_ptr<CursorPicture> arrow,
                             std::unique_ptr<CursorPicture> highlight) {
    arrow_ = std::move(arrow);
    highlight_ = std::move(highlight);
}

void GameCursor::UpdateBlink(float dt) {
    blinkTimer_ -= dt;
    if (blinkTimer_ <= 0) {
        // Restarts in full without carrying the overshoot over, so a long dt flips the phase just
        // once and the timer stays above zero and at most 0.33.
        blinkTimer_ = kBlinkSeconds;
        blinkPhase_ = !blinkPhase_;
    }
}

void GameCursor::MoveTo(float x, float y) {
    x_ = x;
    y_ = y;
}

int GameCursor::HighlightOpacity() const {
    // The opacity rises while the phase is false and falls while it is true, without a jump at the
    // flip. A timer of 0.165 gives 127 either way.
    const float phase = blinkPhase_ ? blinkTimer_ : kBlinkSeconds - blinkTimer_;
    return static_cast<int>(phase * kPerBlink * 255.0f);
}

void GameCursor::DrawCursor(std::int16_t kind, std::int16_t screenMode) {
    if (!arrow_ || !g_currentScene || g_app.cursorOutside) return;
    if (screenMode == kCursorModeHidden) return;
    const int x = static_cast<int>(x_);
    const int y = static_cast<int>(y_);
    arrow_->DrawAt(x, y, -1);
    if ((screenMode == kCursorModeHighlight || kind == kCursorOperate) && highlight_) {
        highlight_->DrawAt(x, y, static_cast<std::int16_t>(HighlightOpacity()));
    }
}

void GameCursor::ReleaseDeviceObjects() {
    if (arrow_) arrow_->ReleaseDeviceObjects();
    if (highlight_) highlight_->ReleaseDeviceObjects();
}

void GameCursor::RestoreDeviceObjects() {
    if (arrow_) arrow_->RestoreDeviceObjects();
    if (highlight_) highlight_->RestoreDeviceObjects();
}
