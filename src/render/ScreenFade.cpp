/*
 * Moves the alpha of a black overlay between 0 and 255. StartFade sets the starting alpha, the
 * signed step and the timer, UpdateFade applies a step when the timer runs out, and Draw paints
 * the current alpha. The timer is also the running mark: at 0 UpdateFade returns at once, which is
 * how a finished fade-out stays black.
 */
#include "render/ScreenFade.h"

#include <algorithm>
#include <limits>

#include "platform/RenderDevice.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"

void ScreenFade::StartFade(FadeKind kind, EventQueue* target, std::int16_t step, float interval) {
    kind_ = kind;
    if (kind == FadeKind::Out) {
        alpha_ = 0;
        step_ = step;
    } else {
        alpha_ = 255;
        step_ = static_cast<std::int16_t>(-step);
    }
    // A fade with no time between steps would hold at once and never end; it steps every update.
    const float positive = interval > 0 ? interval : std::numeric_limits<float>::min();
    stepTimer_ = positive;
    stepInterval_ = positive;
    target_ = target;
}

void ScreenFade::UpdateFade(float dt) {
    if (stepTimer_ <= 0) return;
    stepTimer_ -= dt;
    if (stepTimer_ > 0) return;
    // Added as int, so the sum is checked before it is narrowed. With a step of 8 a fade-out
    // passes 248 on its 31st step, and the 32nd gives 256, stored as 255.
    const int alpha = alpha_ + step_;
    stepTimer_ = 0;
    if (alpha <= 0) {
        kind_ = FadeKind::None;
        alpha_ = 0;
    } else if (alpha >= 255) {
        alpha_ = 255;
    } else {
        alpha_ = static_cast<std::int16_t>(alpha);
        stepTimer_ = stepInterval_;
        return;
    }
    // Told last, with alpha and timer already final, so that nothing here overwrites a fade
    // started during the call.
    EventQueue* target = target_ ? target_ : g_eventQueue;
    if (target) target->commandDone(u"fade");
}

void ScreenFade::HoldBlack() {
    kind_ = FadeKind::Out;
    alpha_ = 255;
    stepTimer_ = 0;
}

void ScreenFade::DimScreen(RenderDevice& device, std::int16_t alpha) {
    if (alpha <= 0) return;
    const auto a = static_cast<std::uint8_t>(std::min<int>(alpha, 255));
    // One pixel beyond every edge of the 800 x 600 view.
    device.FillRect({-1, -1, 802, 602}, Color{0, 0, 0, a}, BlendMode::Alpha);
}

void ScreenFade::Draw(RenderDevice& device) const {
    if (Active()) DimScreen(device, alpha_);
}
