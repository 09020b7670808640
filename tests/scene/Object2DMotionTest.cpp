// What a picture's update does: the fade step, then the scroll step in whole pixels with the wrap
// at the picture's size.
#include <gtest/gtest.h>

#include <limits>

#include "FadeCommand.h"
#include "scene/Object2D.h"
#include "script/EventQueue.h"
#include "support/PictureTestSupport.h"

namespace {

// Steps one 40 x 30 picture through Update and checks the scroll position, the opacity and the
// waiting command it leaves. Scrolling keeps position fixed, moves scrollPosition in whole pixels
// and holds the unfinished part of a pixel in scrollRemainder. SetUp loads and enables the picture
// before each test, so the wrap distances come from its 40 and 30 pixels. A fade runs from
// StartFade through timed steps in Update and, if it was given an EventQueue, ends the command
// waiting there.
class Object2DMotion : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        WritePicture("cloud.png", 40, 30, [](int, int) { return 0x80FFFFFFu; });
        ASSERT_TRUE(picture.SetName(u"cloud.png"));
        picture.enabled = true;
    }
    Object2D picture;
};

}  // namespace

TEST_F(Object2DMotion, DefaultSpeedMovesOnePixelEveryOtherFrameAtOneHundredFramesASecond) {
    picture.scrollDirection = kScrollLeft;
    ASSERT_EQ(picture.scrollSpeed, 1000.0f);  // 50 pixels a second
    std::vector<float> positions;
    for (int frame = 0; frame < 6; ++frame) {
        picture.Update(0.01f);
        positions.push_back(picture.scrollPosition.x);
    }
    // Each frame adds half a pixel (50 a second x 0.01), carried until it makes a whole one: 0.5
    // moves nothing, 1.0 moves to -1, 1.5 stays there.
    EXPECT_EQ(positions, (std::vector<float>{0, -1, -1, -2, -2, -3}));
    picture.Update(1.0f);
    EXPECT_EQ(picture.scrollPosition.x, -3 - 50 + 40);  // 50 pixels on, wrapped once at -40
    EXPECT_EQ(picture.position.x, 0);  // the scroll moves only the drawing position
}

TEST_F(Object2DMotion, EachDirectionWrapsByThePictureSize) {
    struct Case {
        std::int16_t direction;
        Vec3 start;
        Vec3 after;  // one pixel later
    };
    const Case cases[] = {
        {kScrollLeft, {-39, 7, 0}, {0, 7, 0}},  // reaches -width exactly: back to 0
        {kScrollLeft, {-38, 7, 0}, {-39, 7, 0}},
        {kScrollRight, {799, 7, 0}, {760, 7, 0}},  // reaches 800: one width back
        {kScrollUp, {7, -29, 0}, {7, 0, 0}},
        {kScrollDown, {7, 599, 0}, {7, 570, 0}},
        {kScrollDown, {7, 598, 0}, {7, 599, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.direction << " from " << c.start.x << ", " << c.start.y);
        picture.scrollDirection = c.direction;
        // Cleared for each case, so that a part of a pixel left by the case before can't change
        // the exact one-pixel step of 0.02 seconds.
        picture.scrollRemainder = 0;
        picture.scrollPosition = c.start;
        picture.Update(0.02f);
        EXPECT_EQ(picture.scrollPosition.x, c.after.x);
        EXPECT_EQ(picture.scrollPosition.y, c.after.y);
    }
}

TEST_F(Object2DMotion, HugeStepsAndDamagedSpeedsStayInPlace) {
    picture.scrollDirection = kScrollLeft;
    picture.scrollSpeed = 3.0e9f;
    picture.Update(1000.0f);  // 1.5e11 pixels at once: wrapped without stepping
    EXPECT_GT(picture.scrollPosition.x, -40);
    EXPECT_LE(picture.scrollPosition.x, 0);
    picture.scrollSpeed = std::numeric_limits<float>::quiet_NaN();
    const float before = picture.scrollPosition.x;
    picture.Update(0.5f);
    EXPECT_EQ(picture.scrollPosition.x, before);
    // A NaN kept in the remainder would spoil every later step, even after the speed was set right
    // again.
    EXPECT_EQ(picture.scrollRemainder, 0);
}

TEST_F(Object2DMotion, SyncAndCopyTakeTheScrollOriginFromThePosition) {
    picture.position = {12, 34, 5};
    picture.scrollDirection = kScrollUp;
    picture.scrollSpeed = 200;
    picture.scalingFilter = kFilterBilinear;
    picture.SyncScrollOrigin();
    EXPECT_EQ(picture.scrollPosition.y, 34);
    Object2D copy;
    copy.CopyFrom(picture);
    EXPECT_EQ(copy.scrollDirection, kScrollUp);
    EXPECT_EQ(copy.scrollSpeed, 200);
    EXPECT_EQ(copy.scalingFilter, kFilterBilinear);
    EXPECT_EQ(copy.scrollPosition.x, 12);
    EXPECT_EQ(copy.scrollPosition.y, 34);
    ASSERT_NE(copy.tiles, nullptr);  // the copy shows the same picture, loaded once
    EXPECT_EQ(copy.tiles, picture.tiles);
}

TEST_F(Object2DMotion, FadeTakesThirtyTwoStepsOfTwentyFiveMillisecondsAndNotifiesOnlyWithATarget) {
    EventQueue queue;
    AddWaitingFadeVerb(queue);
    for (bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget);
        ASSERT_TRUE(StartWaitingFade(queue));

        picture.StartFade(false, withTarget ? &queue : nullptr);
        EXPECT_EQ(picture.opacity, 0);
        picture.Update(0.02f);
        EXPECT_EQ(picture.opacity, 0);  // less than one step
        picture.Update(0.01f);
        EXPECT_EQ(picture.opacity, 8);
        // The 0.03 seconds so far left 5 ms over, so each full step passes one threshold with room
        // for rounding. A step adds 8: 16 x 8 = 128.
        for (int step = 2; step <= 16; ++step) picture.Update(SceneObject::kFadeStepSeconds);
        EXPECT_EQ(picture.opacity, 128);
        // Half faded: drawn with half the opacity.
        device.ClearCalls();
        picture.Draw();
        ASSERT_EQ(device.CallsOf(RecordedCallKind::DrawTriangles).size(), 1u);
        // The vertex carries the opacity alone; multiplied by the pixels' own alpha of 0x80 it
        // would be 64.
        EXPECT_EQ(device.CallsOf(RecordedCallKind::DrawTriangles)[0]->vertices[0].color.a, 128);
        for (int step = 17; step < 32; ++step) picture.Update(SceneObject::kFadeStepSeconds);
        EXPECT_EQ(picture.fadeState, kFadeIn);
        EXPECT_TRUE(queue.isCommandRunning());
        picture.Update(SceneObject::kFadeStepSeconds);  // the 32nd step
        // Step 31 leaves 248; one more would make 256, so the value is held at 255.
        EXPECT_EQ(picture.opacity, 255);
        EXPECT_EQ(picture.fadeState, kFadeNone);
        // The fade ends in both passes, but the command goes on running when StartFade got no
        // queue.
        EXPECT_EQ(queue.isCommandRunning(), !withTarget);
    }
}
