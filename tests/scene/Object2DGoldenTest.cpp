// Pictures drawn by the software renderer, headless, against a golden picture: a background, a
// scaled, rotated and tinted picture, a half-faded picture and a scrolling layer with its
// wrapped copy. The pictures are made here; only the golden PNG is stored.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/GameWindow.h"
#include "scene/Object2D.h"
#include "support/GoldenPicture.h"
#include "support/PictureTestSupport.h"

namespace {

class Object2DGolden : public GoldenPictureTest {
protected:
    Object2D& Add(const char* file, int width, int height, const PixelFunction& pixel) {
        WritePicture(file, width, height, pixel);
        auto& picture = *pictures.emplace_back(std::make_unique<Object2D>());
        EXPECT_TRUE(picture.SetName(Wide(file)));
        picture.enabled = true;
        return picture;
    }

    std::vector<std::unique_ptr<Object2D>> pictures;
};

}  // namespace

TEST_F(Object2DGolden, BackgroundTransformedFadedAndScrollingPictures) {
    // Background: a vertical sky gradient with a darker band of hills.
    Add("scenes\\back.png", 800, 600, [](int x, int y) {
        const bool hill = y > 420 + int(30.0 * std::sin(x / 60.0));
        const std::uint32_t r = hill ? 40 : 60 + y / 6, g = hill ? 90 + y / 20 : 110 + y / 5,
                            b = hill ? 50 : 200;
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    });
    // A 64 x 64 badge: a white disc with a dark ring, transparent around it; scaled 1.5 times,
    // turned by half a radian about its middle, tinted orange, filtered bilinear.
    Object2D& badge = Add("elements\\badge.png", 64, 64, [](int x, int y) {
        const double d = std::hypot(x - 31.5, y - 31.5);
        if (d > 30) return 0x00000000u;
        if (d > 24) return 0xFF202020u;
        return (x / 8 + y / 8) % 2 ? 0xFFFFFFFFu : 0xFFC0C0C0u;
    });
    badge.position = {120, 100, 0};
    badge.scale = {1.5f, 1.5f, 1};
    badge.rotationCentre = {48, 48, 0};
    badge.rotation.roll = 0.5f;
    badge.diffuse = {1.0f, 0.6f, 0.3f, 1};
    badge.scalingFilter = kFilterBilinear;
    // A card half faded in: 16 of the 32 steps.
    Object2D& card = Add("elements\\card.png", 128, 96, [](int x, int y) {
        return x < 4 || y < 4 || x >= 124 || y >= 92
                   ? 0xFF101010u
                   : 0xFF000000u | std::uint32_t(x * 2) << 16 | 0x40FF;
    });
    card.position = {500, 120, 0};
    card.StartFade(false, nullptr);
    for (int step = 0; step < 16; ++step) card.Update(SceneObject::kFadeStepSeconds);
    ASSERT_EQ(card.opacity, 128);
    // A cloud layer 300 pixels wide scrolling left, drawn with its copy one width further on.
    Object2D& clouds = Add("skies\\clouds.png", 300, 80, [](int x, int y) {
        const double a = 0.5 + 0.5 * std::sin(x / 15.0) * std::cos(y / 9.0);
        return (std::uint32_t(a * 200) << 24) | 0xF0F0F0u;
    });
    clouds.position = {0, 300, 0};
    clouds.SyncScrollOrigin();
    clouds.scrollDirection = kScrollLeft;
    clouds.scrollSpeed = 2000;  // 100 pixels a second
    clouds.Update(2.5f);        // 250 pixels on: the copy shows at x = 50
    ASSERT_EQ(clouds.scrollPosition.x, -250);

    RenderDevice& device = *g_renderDevice;
    device.Clear({0, 0, 0, 255});
    for (const auto& picture : pictures) picture->Draw();
    ExpectFrameMatchesGolden(device, "object2d_pictures");
}
