// Pixel hits on a picture: its bounds (scaled for one tile), the alpha of the pixel under the
// point after scale and roll are undone, and when the alpha is not asked.
#include <gtest/gtest.h>

#include <numbers>

#include "scene/Object2D.h"
#include "support/PictureTestSupport.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// 40 x 20 at (100, 200): the left half opaque but for its last column, which has the faintest
// ink (alpha 1), the right half transparent.
std::uint32_t LeftHalfOpaque(int x, int) {
    return x < 19 ? 0xFF336699u : x == 19 ? 0x01336699u : 0x00336699u;
}

class Object2DHit : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        WritePicture("half.png", 40, 20, LeftHalfOpaque);
        ASSERT_TRUE(picture.SetName(u"half.png"));
        ASSERT_TRUE(picture.useAlpha);  // 40 x 20 is not a multiple of 256
        picture.enabled = true;
        picture.position = {100.7f, 200.2f, 0};
    }
    Object2D picture;
};

}  // namespace

TEST_F(Object2DHit, AlphaUnderThePointWithScaleAndRoll) {
    struct Case {
        const char* what;
        Vec3 scale;
        float roll;
        Vec3 centre;
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {"opaque", {1, 1, 1}, 0, {}, 105, 205, true},
        {"transparent", {1, 1, 1}, 0, {}, 125, 205, false},
        {"the faintest ink", {1, 1, 1}, 0, {}, 120, 205, true},
        {"the first transparent column", {1, 1, 1}, 0, {}, 121, 205, false},
        {"left and top edges", {1, 1, 1}, 0, {}, 100, 200, true},
        {"left of the picture", {1, 1, 1}, 0, {}, 99, 205, false},
        {"right edge", {1, 1, 1}, 0, {}, 140, 205, false},
        {"bottom edge", {1, 1, 1}, 0, {}, 105, 220, false},
        // Twice as large: 100..180 x 200..240, opaque up to x 140.
        {"scaled opaque", {2, 2, 1}, 0, {}, 130, 230, true},
        {"scaled transparent", {2, 2, 1}, 0, {}, 150, 210, false},
        {"scaled inside the larger bounds", {2, 2, 1}, 0, {}, 110, 235, true},
        {"scaled right edge", {2, 2, 1}, 0, {}, 180, 210, false},
        // Half a turn about the middle: the opaque half is now on the right.
        {"rolled, left", {1, 1, 1}, kPi, {20, 10, 0}, 105, 205, false},
        {"rolled, right", {1, 1, 1}, kPi, {20, 10, 0}, 135, 205, true},
        // Scaled and rolled: a half turn about the middle of the scaled picture (40, 20).
        {"scaled and rolled, left", {2, 2, 1}, kPi, {40, 20, 0}, 110, 210, false},
        {"scaled and rolled, right", {2, 2, 1}, kPi, {40, 20, 0}, 170, 230, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture.scale = c.scale;
        picture.rotation.roll = c.roll;
        picture.rotationCentre = c.centre;
        EXPECT_EQ(picture.HitTestPixels(std::int16_t(c.x), std::int16_t(c.y), true, true), c.hit);
    }
}

TEST_F(Object2DHit, TheWholeRectangleWhenAlphaIsNotTested) {
    struct Case {
        const char* what;
        bool useAlpha;
        std::int16_t scrollDirection;
        bool alphaTest;
    };
    const Case cases[] = {
        {"useAlpha clear", false, kScrollNone, true},
        {"scrolling", true, kScrollLeft, true},
        {"alpha test not asked", true, kScrollNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture.useAlpha = c.useAlpha;
        picture.scrollDirection = c.scrollDirection;
        EXPECT_TRUE(picture.HitTestPixels(125, 205, c.alphaTest, true));
        EXPECT_FALSE(picture.HitTestPixels(141, 205, c.alphaTest, true));
    }
}

TEST_F(Object2DHit, PicturesWithoutAlphaOrOfSeveralTilesHitTheirRectangle) {
    // A JPEG has no alpha: even with useAlpha its rectangle hits.
    WritePicture("a.jpg", 40, 20, LeftHalfOpaque);
    Object2D jpeg;
    ASSERT_TRUE(jpeg.SetName(u"a.jpg"));
    jpeg.enabled = true;
    EXPECT_TRUE(jpeg.useAlpha);
    EXPECT_TRUE(jpeg.HitTestPixels(30, 5, true, true));

    // Two tiles: no alpha test, and the scale does not widen the bounds.
    device.maxTextureWidth = device.maxTextureHeight = 32;
    Object2D tiled;
    ASSERT_TRUE(tiled.SetName(u"half.png"));
    ASSERT_EQ(tiled.tiles->count(), 2);
    tiled.enabled = true;
    tiled.scale = {2, 2, 1};
    EXPECT_TRUE(tiled.HitTestPixels(30, 5, true, true));
    EXPECT_FALSE(tiled.HitTestPixels(50, 5, true, true));
}

TEST_F(Object2DHit, VisibilityOnlyWhenRequired) {
    picture.shown = false;
    EXPECT_FALSE(picture.HitTestPixels(105, 205, true, true));
    EXPECT_TRUE(picture.HitTestPixels(105, 205, true, false));
}
