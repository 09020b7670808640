// Drawing a picture: the corners of each tile through scale, rotation about the rotation centre
// and translation, the tint and opacity, the scaling filter and the wrapped copy of a scrolling
// layer.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/Object2D.h"
#include "support/PictureTestSupport.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Corner {
    float x, y;
};

class Object2DDraw : public PictureTest {
protected:
    // A shown, enabled 100 x 50 picture at (10, 20).
    void Load(const char* file = "p.png", int width = 100, int height = 50) {
        WritePicture(file, width, height, [](int, int) { return 0xFFFFFFFFu; });
        ASSERT_TRUE(picture.SetName(Wide(file)));
        picture.enabled = true;
        picture.position = {10, 20, 0};
        device.ClearCalls();
    }
    std::vector<const RecordedCall*> Draws() const {
        return device.CallsOf(RecordedCallKind::DrawTriangles);
    }
    static void ExpectCorners(const RecordedCall& draw, std::size_t first,
                              const std::vector<Corner>& corners) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "corner " << first + i);
            EXPECT_NEAR(draw.vertices[first + i].x, corners[i].x, 1e-3);
            EXPECT_NEAR(draw.vertices[first + i].y, corners[i].y, 1e-3);
        }
    }

    Object2D picture;
};

}  // namespace

TEST_F(Object2DDraw, OneQuadAtWholePixelsWithTintAndOpacity) {
    Load();
    picture.scale = {2, 3, 1};
    picture.diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    picture.opacity = 128;
    picture.Draw();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const RecordedCall& draw = *draws[0];
    EXPECT_EQ(draw.texture, picture.tiles->tile(0).texture);
    EXPECT_EQ(draw.blend, BlendMode::Alpha);
    EXPECT_EQ(draw.filter, ScaleFilter::Point);
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // No half-pixel shift: a 1:1 picture maps each texel onto one pixel.
    ExpectCorners(draw, 0, {{10, 20}, {210, 20}, {210, 170}, {10, 170}});
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draw.vertices[i].color, (Color{255, 127, 63, 128}));
        EXPECT_EQ(draw.vertices[i].u, uv[i][0]);
        EXPECT_EQ(draw.vertices[i].v, uv[i][1]);
    }
}

// The tint a picture loads with is baked into its pixels, as the renderer would multiply them
// (each channel times the tint's, divided by 255), and not applied again when it draws; a
// picture shown with another tint later draws from the untinted picture with the tint.
TEST_F(Object2DDraw, TheTintAPictureLoadsWithIsBakedIntoItsPixels) {
    WritePicture("fog.png", 4, 2, [](int, int) { return 0x80C8A064u; });
    picture.diffuse = {0.6f, 0.7f, 0.85f, 1.0f};  // bytes 153, 178, 216
    ASSERT_TRUE(picture.SetName(u"fog.png"));
    picture.enabled = true;
    picture.opacity = 200;
    device.ClearCalls();
    picture.Draw();
    picture.Draw();
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1]->vertices[0].color, (Color{255, 255, 255, 200}));
    const RecordedTexture* baked = device.Texture(draws[1]->texture);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->pixels[0], 0x80000000u | (0xC8u * 153 / 255) << 16 | (0xA0u * 178 / 255) << 8 |
                                    (0x64u * 216 / 255));

    // Another object loaded untinted shares nothing with the tinted one.
    Object2D plain;
    ASSERT_TRUE(plain.SetName(u"fog.png"));
    EXPECT_NE(plain.tiles, picture.tiles);
    EXPECT_EQ(device.textures.size(), 2u);

    picture.diffuse = {1.0f, 0.5f, 0.5f, 1.0f};
    device.ClearCalls();
    picture.Draw();
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->texture, plain.tiles->tile(0).texture);
    EXPECT_EQ(draws[0]->vertices[0].color, (Color{255, 127, 127, 200}));
    EXPECT_EQ(device.textures.size(), 1u);  // the tinted copy went with its only holder
}

// A picture always shown at one partial opacity carries it in its pixels' alpha and draws at
// full vertex alpha (a plain blend); its own opacity still multiplies it, and a picture that
// lost its tint applies the baked opacity with the tint instead.
TEST_F(Object2DDraw, TheOpacityAPictureLoadsWithIsBakedIntoItsAlpha) {
    WritePicture("item.png", 4, 2, [](int, int) { return 0xF0C8A064u; });
    picture.bakedOpacity = 128;
    ASSERT_TRUE(picture.SetName(u"item.png"));
    picture.enabled = true;
    struct Case {
        std::int16_t opacity;
        std::uint8_t vertexAlpha;
    };
    for (const Case& c : {Case{255, 255}, Case{200, 200}}) {
        picture.opacity = c.opacity;
        device.ClearCalls();
        picture.Draw();
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->vertices[0].color, (Color{255, 255, 255, c.vertexAlpha}));
        EXPECT_EQ(draws[0]->blend, BlendMode::Alpha);
        const RecordedTexture* baked = device.Texture(draws[0]->texture);
        ASSERT_NE(baked, nullptr);
        EXPECT_EQ(baked->pixels[0], (0xF0u * 128 / 255) << 24 | 0x00C8A064u);
    }
    picture.diffuse = {1.0f, 0.5f, 0.5f, 1.0f};
    device.ClearCalls();
    picture.Draw();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices[0].color, (Color{255, 127, 127, 200 * 128 / 255}));
}

TEST_F(Object2DDraw, RotationAboutTheRotationCentre) {
    Load();
    struct Case {
        const char* what;
        YawPitchRoll rotation;
        Vec3 centre;
        Vec3 scale;
        std::vector<Corner> corners;
    };
    const Case cases[] = {
        // A quarter turn clockwise about the picture's middle (50, 25).
        {"roll", {0, 0, kPi / 2}, {50, 25, 0}, {1, 1, 1}, {{85, -5}, {85, 95}, {35, 95}, {35, -5}}},
        // Half a turn about the top-left corner.
        {"roll about the corner",
         {0, 0, kPi},
         {0, 0, 0},
         {1, 1, 1},
         {{10, 20}, {-90, 20}, {-90, -30}, {10, -30}}},
        // Scaled first, then turned about the centre given in scaled pixels.
        {"scale then roll",
         {0, 0, kPi / 2},
         {0, 0, 0},
         {2, 1, 1},
         {{10, 20}, {10, 220}, {-40, 220}, {-40, 20}}},
        // Yaw turns about the vertical axis: seen from the front, the width shrinks.
        {"yaw", {kPi / 3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{10, 20}, {60, 20}, {60, 70}, {10, 70}}},
        {"pitch",
         {0, kPi / 3, 0},
         {0, 0, 0},
         {1, 1, 1},
         {{10, 20}, {110, 20}, {110, 45}, {10, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.ClearCalls();
        picture.rotation = c.rotation;
        picture.rotationCentre = c.centre;
        picture.scale = c.scale;
        picture.Draw();
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        ExpectCorners(*draws[0], 0, c.corners);
    }
}

TEST_F(Object2DDraw, ScalingFilter) {
    Load();
    for (auto [filter, expected] :
         {std::pair{kFilterNone, ScaleFilter::Point}, std::pair{kFilterPoint, ScaleFilter::Point},
          std::pair{kFilterBilinear, ScaleFilter::Linear}}) {
        device.ClearCalls();
        picture.scalingFilter = filter;
        picture.Draw();
        ASSERT_EQ(Draws().size(), 1u);
        EXPECT_EQ(Draws()[0]->filter, expected) << filter;
    }
}

TEST_F(Object2DDraw, ScrollingLayerDrawsItsWrappedCopy) {
    Load();
    picture.scrollPosition = {-30, 5, 0};
    struct Case {
        std::int16_t direction;
        float dx, dy;
    };
    const Case cases[] = {
        {kScrollLeft, 100, 0}, {kScrollRight, -100, 0}, {kScrollUp, 0, 50}, {kScrollDown, 0, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        device.ClearCalls();
        picture.scrollDirection = c.direction;
        picture.Draw();
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0]->vertices.size(), 8u);
        EXPECT_EQ(draws[0]->indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
        // Drawn at the scroll position, not at `position`; the copy one picture further on.
        ExpectCorners(*draws[0], 0, {{-30, 5}, {70, 5}, {70, 55}, {-30, 55}});
        ExpectCorners(*draws[0], 4,
                      {{-30 + c.dx, 5 + c.dy},
                       {70 + c.dx, 5 + c.dy},
                       {70 + c.dx, 55 + c.dy},
                       {-30 + c.dx, 55 + c.dy}});
    }
}

TEST_F(Object2DDraw, TilesAtTheirPlacesEachScaledAboutItsOwnOrigin) {
    device.maxTextureWidth = device.maxTextureHeight = 64;
    Load("big.jpg", 100, 70);  // 2 x 2 tiles of 64
    ASSERT_EQ(picture.tiles->count(), 4);
    picture.scale = {2, 2, 1};
    picture.Draw();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 4u);
    ExpectCorners(*draws[0], 0, {{10, 20}, {138, 20}, {138, 148}, {10, 148}});
    ExpectCorners(*draws[1], 0, {{74, 20}, {146, 20}, {146, 148}, {74, 148}});  // 36 wide
    ExpectCorners(*draws[3], 0, {{74, 84}, {146, 84}, {146, 96}, {74, 96}});    // 36 x 6
}

TEST_F(Object2DDraw, OnlyVisiblePicturesDraw) {
    Load();
    picture.shown = false;
    picture.Draw();
    picture.shown = true;
    picture.enabled = false;
    picture.Draw();
    EXPECT_TRUE(Draws().empty());
    // DrawAt draws once wherever it is asked, whatever the flags.
    picture.DrawAt(300, 400, 0, 64);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ExpectCorners(*draws[0], 0, {{300, 400}, {400, 400}, {400, 450}, {300, 450}});
    EXPECT_EQ(draws[0]->vertices[0].color.a, 64);
    EXPECT_FALSE(picture.enabled);
    EXPECT_EQ(picture.position.x, 10);
}

TEST_F(Object2DDraw, PicturesAreMadeAgainAfterADeviceReset) {
    Load();
    picture.ReleaseDeviceObjects();
    EXPECT_TRUE(device.textures.empty());
    picture.Draw();
    EXPECT_TRUE(Draws().empty());
    picture.RestoreDeviceObjects();
    ASSERT_NE(picture.tiles, nullptr);
    EXPECT_EQ(device.textures.size(), 1u);
    picture.Draw();
    EXPECT_EQ(Draws().size(), 1u);
    // A picture that had nothing to release makes nothing.
    Object2D empty;
    empty.ReleaseDeviceObjects();
    empty.RestoreDeviceObjects();
    EXPECT_EQ(device.textures.size(), 1u);
}
