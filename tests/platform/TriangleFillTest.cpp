// The software device's own fill of turned textured triangles against SDL's fill of the same
// triangles: the same pixels, over a patterned background, added and blended, tinted and white,
// inside narrowed viewports and clip rectangles (an empty one hides everything), mixed with
// upright quads in one call, quads of a few pixels (rows shorter than the fill's groups), nothing
// for quads outside the view or without area, and triangles too large for the fill left to SDL.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "SoftwareWindow.h"
#include "platform/TriangleFill.h"

namespace {

struct Quad {
    float x, y, half, degrees;
    Color color;
};

// One drawing of the table: quads in one call, where and how.
struct FillCase {
    const char* name;
    std::vector<Quad> quads;
    BlendMode blend;
    IntRect viewport;
    std::optional<IntRect> clip;
    bool drawsSomething;
    bool ownFill;  // whether the device's own fill takes a triangle of it
};

constexpr Color kWarm{255, 200, 100, 180}, kWhite{255, 255, 255, 255}, kFaint{90, 160, 255, 60};

// A 4 x 4 texture with clear, partial and opaque texels of several colours.
std::vector<std::uint32_t> SmallTexels() {
    std::vector<std::uint32_t> texels(16);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t alpha = i == 0 ? 0 : (i % 4 == 1 ? 255 : 40 + 13 * i);
        texels[i] = (alpha << 24) | (std::uint32_t(30 + 14 * i) << 16) |
                    (std::uint32_t(250 - 11 * i) << 8) | std::uint32_t(i % 3 == 0 ? 255 : 70);
    }
    return texels;
}

// A coloured background, so that blending meets many destination values.
std::vector<std::uint32_t> BackgroundTexels() {
    std::vector<std::uint32_t> texels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            texels[y * 32 + x] = 0xFF000000u | std::uint32_t(x * 8) << 16 |
                                 std::uint32_t(y * 8) << 8 | std::uint32_t((x ^ y) * 8);
    return texels;
}

// Overlapping quads at many angles and fractions of pixels, every fifth one upright (which SDL
// copies as a rectangle, in turn with the others).
std::vector<Quad> Sweep(float x, float y, float half, int count) {
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i)
        quads.push_back({x + 23.3f * (i % 8), y + 19.7f * (i / 8), half + 0.37f * i,
                         i % 5 == 2 ? 0.0f : 9.0f * i + 5.0f, i % 2 ? kWarm : kFaint});
    return quads;
}

// Small quads at many angles, from one pixel across to a dozen: rows of one, two and three
// pixels, and rows just past a multiple of four, starting on odd and even pixels.
std::vector<Quad> SmallQuads(float x, float y, Color color) {
    std::vector<Quad> quads;
    for (int i = 0; i < 24; ++i)
        quads.push_back(
            {x + 15.1f * (i % 6), y + 14.3f * (i / 6), 0.8f + 0.27f * i, 17.0f * i + 3.0f, color});
    return quads;
}

class TriangleFillTest : public testing::Test {
protected:
    void SetUp() override {
        window = OpenSoftwareWindow(u"fill");
        if (!window) GTEST_SKIP() << "no software renderer";
        const std::vector<std::uint32_t> small = SmallTexels(), back = BackgroundTexels();
        texture = Device().CreateTexture(4, 4, small.data());
        background = Device().CreateTexture(32, 32, back.data());
        ASSERT_NE(texture, kNoTexture);
        ASSERT_NE(background, kNoTexture);
    }
    SdlRenderDevice& Device() { return window->Device(); }

    std::vector<std::uint32_t> Draw(const FillCase& fill, bool ownFill) {
        SdlRenderDevice& device = Device();
        device.SetOwnTriangleFill(ownFill);
        device.Clear({0, 0, 0, 255});
        DrawQuads(background, {{400, 300, 400, 0, kWhite}}, BlendMode::None);
        device.SetViewport(fill.viewport);
        device.SetClipRect(fill.clip);
        DrawQuads(texture, fill.quads, fill.blend);
        device.SetClipRect(std::nullopt);
        device.SetViewport({0, 0, 800, 600});
        std::vector<std::uint32_t> frame;
        int width = 0, height = 0;
        EXPECT_TRUE(device.ReadPixels(frame, width, height));
        device.SetOwnTriangleFill(true);
        return frame;
    }

    // Each quad turned by its angle about its centre, its corners in the order top-left,
    // top-right, bottom-right, bottom-left before turning (a square of side 2 * half; an
    // upright one of half 400 at the centre covers the view).
    void DrawQuads(TextureId id, const std::vector<Quad>& quads, BlendMode blend) {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        for (const Quad& q : quads) {
            const float turn = q.degrees * 3.14159265f / 180.0f;
            const float c = std::cos(turn), s = std::sin(turn);
            const float halfH = id == background ? 300.0f : q.half;
            const float corners[4][4] = {{-q.half, -halfH, 0, 0},
                                         {q.half, -halfH, 1, 0},
                                         {q.half, halfH, 1, 1},
                                         {-q.half, halfH, 0, 1}};
            const int first = static_cast<int>(vertices.size());
            for (const auto& k : corners)
                vertices.push_back(
                    {q.x + k[0] * c - k[1] * s, q.y + k[0] * s + k[1] * c, q.color, k[2], k[3]});
            indices.insert(indices.end(),
                           {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        Device().DrawTriangles(id, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()), blend,
                               ScaleFilter::Linear);
    }

    std::unique_ptr<GameWindow> window;
    TextureId texture = kNoTexture, background = kNoTexture;
};

TEST_F(TriangleFillTest, FillsTheSamePixelsAsTheRenderer) {
    const IntRect view{0, 0, 800, 600};
    const std::optional<IntRect> none;
    const std::vector<FillCase> cases = {
        {"4x4 turned 45 degrees, added",
         {{200.4f, 150.6f, 12.5f, 45, kWarm}},
         BlendMode::Additive,
         view,
         none,
         true,
         true},
        {"4x4 turned 45 degrees, blended",
         {{200.4f, 150.6f, 12.5f, 45, kWarm}},
         BlendMode::Alpha,
         view,
         none,
         true,
         true},
        {"magnified and turned, blended",
         {{400, 300, 60, 30, kWhite}},
         BlendMode::Alpha,
         view,
         none,
         true,
         true},
        {"shrunk below a texel a pixel",
         {{90, 90, 1.6f, 70, kWhite}},
         BlendMode::Additive,
         view,
         none,
         true,
         true},
        {"cut by the viewport's edge, added",
         {{100, 100, 25, 45, kWarm}, {200, 150, 25, 20, kFaint}},
         BlendMode::Additive,
         {300, 200, 200, 150},
         none,
         true,
         true},
        {"cut by a clip rectangle, blended",
         {{420, 310, 40, 15, kWarm}},
         BlendMode::Alpha,
         view,
         IntRect{400, 290, 30, 50},
         true,
         true},
        {"clip rectangle inside a narrowed viewport",
         {{60, 40, 30, 60, kWhite}},
         BlendMode::Additive,
         {350, 250, 100, 100},
         IntRect{40, 20, 200, 30},
         true,
         true},
        {"viewport reaching past the window",
         {{30, 20, 40, 30, kWarm}, {850, 640, 40, 20, kWarm}},
         BlendMode::Alpha,
         {-50, -40, 900, 700},
         none,
         true,
         true},
        {"an empty clip rectangle hides everything",
         {{300, 300, 40, 30, kWarm}},
         BlendMode::Alpha,
         view,
         IntRect{300, 300, 0, 10},
         false,
         true},
        {"off the window's top-left corner",
         {{-3.5f, -4.2f, 20, 33, kWarm}},
         BlendMode::Alpha,
         view,
         none,
         true,
         true},
        {"upright and turned quads overlapping in one call", Sweep(120, 380, 14, 40),
         BlendMode::Alpha, view, none, true, true},
        {"upright and turned quads added in one call", Sweep(120, 380, 14, 40), BlendMode::Additive,
         view, none, true, true},
        {"small quads, added", SmallQuads(500.3f, 60.6f, kWarm), BlendMode::Additive, view, none,
         true, true},
        {"small quads, blended", SmallQuads(500.3f, 60.6f, kFaint), BlendMode::Alpha, view, none,
         true, true},
        {"small white quads, added", SmallQuads(81.7f, 420.2f, kWhite), BlendMode::Additive, view,
         none, true, true},
        {"small white quads, blended", SmallQuads(81.7f, 420.2f, kWhite), BlendMode::Alpha, view,
         none, true, true},
        {"wholly outside the view",
         {{-100, -100, 20, 45, kWhite}, {1000, 300, 20, 10, kWhite}},
         BlendMode::Additive,
         view,
         none,
         false,
         true},
        {"without area", {{300, 300, 0, 45, kWhite}}, BlendMode::Alpha, view, none, false, false},
        {"too large for the fill, left to SDL",
         {{400, 300, 1500, 30, kFaint}},
         BlendMode::Alpha,
         view,
         none,
         true,
         false},
    };
    const std::vector<std::uint32_t> bare =
        Draw({"bare", {}, BlendMode::Alpha, view, none, false, false}, false);
    for (const FillCase& fill : cases) {
        SCOPED_TRACE(fill.name);
        const std::uint64_t filledBefore = Device().OwnFilledTriangles();
        const std::vector<std::uint32_t> own = Draw(fill, true);
        const std::vector<std::uint32_t> sdl = Draw(fill, false);
        EXPECT_EQ(Device().OwnFilledTriangles() > filledBefore, fill.ownFill);
        EXPECT_EQ(own != bare, fill.drawsSomething);
        ASSERT_EQ(own.size(), sdl.size());
        int differing = 0, first = -1;
        for (std::size_t i = 0; i < own.size(); ++i)
            if (own[i] != sdl[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differing;
            }
        EXPECT_EQ(differing, 0) << "first at (" << first % 800 << ", " << first / 800
                                << "): " << std::hex << own[first] << " against " << sdl[first];
    }
}

// A clip reaching past the target's sides (the caller's mistake) still fills only the target:
// the pixels around it, in the same memory, keep their values.
TEST(TriangleFillBounds, StaysInsideTheTargetWhateverTheClip) {
    constexpr int kPitch = 64, kAt = 24 * kPitch + 24;
    constexpr std::uint32_t kUntouched = 0x12345678u, kTexel = 0xFF336699u;
    std::vector<std::uint32_t> memory(std::size_t(kPitch) * 64, kUntouched);
    const PixelTarget target{memory.data() + kAt, 8, 8, kPitch};
    const std::uint32_t texels[4] = {kTexel, kTexel, kTexel, kTexel};
    const Color white{255, 255, 255, 255};
    // Corners well outside the target on every side.
    const Vertex a{-20, -20, white, 0, 0}, b{30, -5, white, 1, 0}, c{5, 30, white, 0, 1};
    ASSERT_TRUE(FillTexturedTriangle(target, {-100, -100, 1000, 1000}, {texels, 2, 2, 2}, a, b, c,
                                     0, 0, BlendMode::Alpha));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < kPitch; ++x) {
            const int tx = x - 24, ty = y - 24;
            const bool inside = tx >= 0 && tx < 8 && ty >= 0 && ty < 8;
            ASSERT_EQ(memory[std::size_t(y * kPitch + x)], inside ? kTexel : kUntouched)
                << x << ", " << y;
        }
}

}  // namespace
