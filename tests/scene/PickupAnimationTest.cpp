// The found animation of a hidden item: swell, pulse, vanish, keeping the picture's centre.
#include <gtest/gtest.h>

#include "scene/PickupAnimation.h"

namespace {

TEST(PickupAnimation, KeepsTheCentreAndEndsAfterAboutOneAndAHalfSeconds) {
    // A 40 x 20 item at (100, 100): its centre is (120, 110).
    std::int16_t step = 1;
    float scale = 1.0f;
    const float dt = 0.01f;
    float elapsed = 0;
    float largest = 0;
    std::int16_t lowestOpacity = 255;
    PickupFrame frame;
    while (true) {
        frame = StepPickup(step, scale, dt, 100.0f, 100.0f, 40, 20);
        elapsed += dt;
        if (frame.ended) break;
        ASSERT_LT(elapsed, 3.0f);
        EXPECT_NEAR(frame.x + 40.0f * frame.scale / 2, 120.0f, 1e-3f);
        EXPECT_NEAR(frame.y + 20.0f * frame.scale / 2, 110.0f, 1e-3f);
        largest = std::max(largest, frame.scale);
        if (frame.opacityChanged) {
            EXPECT_LT(frame.scale, 1.0f);  // it fades only once smaller than its own size
            lowestOpacity = std::min(lowestOpacity, frame.opacity);
        }
    }
    EXPECT_NEAR(elapsed, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(largest, 1.5f);
    EXPECT_LT(lowestOpacity, 30);
    EXPECT_EQ(step, 0);
}

TEST(PickupAnimation, PhasesSwellShrinkSwellAndVanish) {
    std::int16_t step = 1;
    float scale = 1.0f;
    struct Phase {
        float seconds;
        int stepAfter;
        float scaleAfter;
    };
    // One third of a second for each of the first three phases, half a second for the last.
    const Phase phases[] = {{1.0f / 3, 2, 1.5f}, {1.0f / 3, 3, 1.0f}, {1.0f / 3, 4, 1.5f}};
    for (const Phase& phase : phases) {
        const PickupFrame frame = StepPickup(step, scale, phase.seconds + 1e-4f, 0, 0, 10, 10);
        EXPECT_EQ(step, phase.stepAfter);
        EXPECT_FLOAT_EQ(frame.scale, phase.scaleAfter);
    }
    const PickupFrame fading = StepPickup(step, scale, 0.25f, 0, 0, 10, 10);
    EXPECT_TRUE(fading.opacityChanged);
    EXPECT_EQ(fading.opacity, 191);  // scale 0.75
    EXPECT_TRUE(StepPickup(step, scale, 0.25f, 0, 0, 10, 10).ended);
    std::int16_t idle = 0;
    EXPECT_FALSE(StepPickup(idle, scale, 0.25f, 0, 0, 10, 10).ended);
}

}  // namespace
