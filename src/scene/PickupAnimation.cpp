/*
 * Steps a scale animation whose whole state, step and scale, belongs to the caller, who must pass
 * the same saved position each time because the corner is worked out from it afresh.
 */
#include "scene/PickupAnimation.h"

namespace {
constexpr float kSpeed = 1.5f;  // scale units per second
constexpr float kLargest = 1.5f;
}  // namespace

PickupFrame StepPickup(std::int16_t& step, float& scale, float dt, float savedX, float savedY,
                       int width, int height) {
    PickupFrame frame;
    const float d = dt * kSpeed;
    switch (step) {
        case 1:
        case 3:
            scale += d;
            if (scale >= kLargest) {
                // Overshoot is cut off, so the next phase starts exactly at the limit.
                scale = kLargest;
                ++step;
            }
            break;
        case 2:
            scale -= d;
            if (scale <= 1.0f) {
                scale = 1.0f;
                step = 3;
            }
            break;
        case 4:
            scale -= 2.0f * d;
            if (scale <= 0) {
                step = 0;
                // Scale and position keep their defaults here, so ended must be checked first.
                frame.ended = true;
                return frame;
            }
            if (scale < 1.0f) {
                frame.opacityChanged = true;
                // A scale of 0.5 gives 127, the fraction being cut off.
                frame.opacity = static_cast<std::int16_t>(scale * 255.0f);
            }
            break;
        default:
            return frame;
    }
    frame.scale = scale;
    // With width 100 and scale 1.5 this is savedX + 50 - 75, 25 to the left.
    frame.x = savedX + static_cast<float>(width / 2) - static_cast<float>(width) * scale * 0.5f;
    frame.y = savedY + static_cast<float>(height / 2) - static_cast<float>(height) * scale * 0.5f;
    return frame;
}
