#pragma once
// The found animation of a hidden item: it swells to 1.5, returns to 1.0, swells again, then
// shrinks away from 1.5 to nothing in half a second, fading as it passes below full size; the
// picture keeps the centre it had when the animation started. About 1.5 seconds in all.
#include <cstdint>

struct PickupFrame {
    bool ended = false;  // the animation is over: restore the item and hide it
    float scale = 1.0f;  // x and y scale while it runs
    float x = 0, y = 0;  // top-left corner that keeps the centre
    bool opacityChanged = false;
    std::int16_t opacity = 255;
};

// Advances the animation by dt seconds. `step` is 0 (not running) or the phase 1 to 4, `scale`
// the current scale; `savedX`, `savedY` the item's position when it started, `width` and
// `height` its picture size. With step 0 nothing changes.
PickupFrame StepPickup(std::int16_t& step, float& scale, float dt, float savedX, float savedY,
                       int width, int height);
