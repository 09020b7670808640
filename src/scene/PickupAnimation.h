#pragma once
// The found animation of a hidden item: it swells to 1.5, returns to 1.0, swells again, then
// shrinks away from 1.5 to nothing in half a second, fading as it passes below full size; the
// picture keeps the centre it had when the animation started. About 1.5 seconds in all.
#include <cstdint>

struct PickupFrame {
    bool ended = false;      // the animation is over: restore the item and hide it
    float scale = 1.0f;      // x and y scale while it runs
    float x = 0, y = 0;      // top-left corner that keeps the centre
    bool opacityChanged = false;
    std::int16_t opacity = 255;
};

class PickupAnimation {
public:
    // Step 0 is "not found"; 1 to 4 are the phases of the animation.
    std::int16_t step = 0;
    float scale = 1.0f;

    void Start() {
        scale = 1.0f;
        step = 1;
    }
    bool Running() const { return step != 0; }

    // Advances by dt seconds. `savedX`, `savedY` are the item's position when it started,
    // `width` and `height` its picture size.
    PickupFrame Step(float dt, float savedX, float savedY, int width, int height);
};
