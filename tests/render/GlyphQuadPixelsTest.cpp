// Glyph quads are drawn in the corner order that the software renderer copies as rectangles,
// from cells resampled so that text looks exactly as it did filled as triangles: text at whole
// pixels and at fractions of pixels, each against the same quads drawn as two triangles meeting
// on the top-right to bottom-left diagonal from an atlas that was not resampled.
#include <map>
#include <optional>

#include "platform/ForwardingRenderDevice.h"
#include "platform/GameWindow.h"
#include "support/RenderTestSupport.h"

namespace {

std::vector<std::uint32_t> Frame(RenderDevice& device) {
    std::vector<std::uint32_t> frame;
    int width = 0, height = 0;
    EXPECT_TRUE(device.ReadPixels(frame, width, height));
    return frame;
}

void DrawAsTriangles(RenderDevice& device, TextureId atlas, const std::vector<Quad>& quads) {
    std::vector<Vertex> vertices;
    for (const Quad& q : quads) {
        const Vertex tl{q.left, q.top, q.color, q.u0, q.v0},
            tr{q.right, q.top, q.color, q.u1, q.v0}, bl{q.left, q.bottom, q.color, q.u0, q.v1},
            br{q.right, q.bottom, q.color, q.u1, q.v1};
        vertices.insert(vertices.end(), {tl, tr, bl, tr, br, bl});
    }
    device.DrawTriangles(atlas, vertices.data(), int(vertices.size()), nullptr, 0, BlendMode::Alpha,
                         ScaleFilter::Point);
}

// The software device with its colours modulated and never baked: the shapes of the glyphs
// compared to the pixel, apart from the blend arithmetic baking changes.
class ModulatingDevice final : public ForwardingRenderDevice {
public:
    using ForwardingRenderDevice::ForwardingRenderDevice;
    bool PrefersBakedColours() const override { return false; }
};

std::unique_ptr<GameWindow> SoftwareWindow() {
    WindowConfig config;
    config.title = u"glyphs";
    config.headless = true;
    config.software = true;
    return GameWindow::Create(config);
}

const std::vector<WString> kTwoFonts = TableLines(
    {"face\tsize\tstyle\teffect", "DejaVu Sans\t12\tregular\tnone", "DejaVu Sans\t20\tbold\tshadow",
     "255\t250\t230\t120", "200\t90\t140\t255", "255\t10\t10\t30", "255\t255\t255\t255"});

}  // namespace

TEST(GlyphQuadPixelsTest, TextLooksAsItDidDrawnAsTriangles) {
    std::unique_ptr<GameWindow> window = SoftwareWindow();
    if (!window) GTEST_SKIP() << "no software renderer";
    ModulatingDevice device(window->Device());
    const std::vector<WString> lines =
        TableLines({"face\tsize\tstyle\teffect", "DejaVu Sans\t12\tregular\tnone",
                    "DejaVu Sans\t20\tbold\tnone", "255\t250\t230\t120", "200\t90\t140\t255"});
    GuiText text;
    text.LoadFonts(device, DejaVuFaces(), ParseFontTable(lines));
    // The same fonts on a device that samples one texel a pixel: cells as rasterised.
    RecordingRenderDevice recorder;
    GuiText recorded;
    recorded.LoadFonts(recorder, DejaVuFaces(), ParseFontTable(lines));
    for (int font = 0; font < 2; ++font) {
        ASSERT_NE(text.FontAt(font), nullptr);
        ASSERT_NE(recorded.FontAt(font), nullptr);
    }
    // Each recorded glyph page as it was rasterised, on the software device.
    std::map<TextureId, TextureId> plain;
    for (const auto& [id, page] : recorder.textures) {
        plain[id] = device.CreateTexture(page.width, page.height, page.pixels.data());
        ASSERT_NE(plain[id], kNoTexture);
    }

    const WString sample = u"Keldmoor: the harbour at dusk, W|il1 \u0416\u0434 \u00e9\u00df";
    for (const float offset : {0.0f, 0.25f, 0.5f, 0.75f}) {
        auto draw = [&](GuiText& target) {
            for (int font = 0; font < 2; ++font)
                for (int colour = 0; colour < 2; ++colour)
                    target.DrawTextAt(font, 10 + offset,
                                      20 + 60.0f * font + 25.0f * colour + offset, colour, sample,
                                      255);
        };
        device.Clear({30, 40, 50, 255});
        draw(text);
        const std::vector<std::uint32_t> drawn = Frame(device);

        recorder.ClearCalls();
        draw(recorded);
        device.Clear({30, 40, 50, 255});
        for (const RecordedCall* call : recorder.CallsOf(RecordedCallKind::DrawTriangles))
            DrawAsTriangles(device, plain.at(call->texture), QuadsOf(*call));
        const std::vector<std::uint32_t> triangles = Frame(device);
        ASSERT_EQ(drawn.size(), triangles.size());
        std::size_t differ = 0, inked = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            differ += drawn[i] != triangles[i];
            inked += (drawn[i] & 0xFFFFFF) != 0x1E2832;
        }
        EXPECT_EQ(differ, 0u) << "offset " << offset;
        EXPECT_GT(inked, 2000u);
    }
    for (const auto& [id, texture] : plain) device.DestroyTexture(texture);
}

// On the software device text in a colour draws from glyphs baked in it, the opacity alone
// modulated, each quad cut to its glyph's ink rows: the same pixels inked as drawn modulated from
// whole cells, each channel within the blend's rounding
// (a plain blend rounds differently from a modulated one by up to 2; a shadow's three blends
// under the text add up to 3, still within the golden pictures' tolerance); white text keeps the
// plain page.
TEST(GlyphQuadPixelsTest, TextInBakedColoursLooksAsModulated) {
    std::unique_ptr<GameWindow> window = SoftwareWindow();
    if (!window) GTEST_SKIP() << "no software renderer";
    ASSERT_TRUE(window->Device().PrefersBakedColours());
    ModulatingDevice modulating(window->Device());
    GuiText baked, modulated;
    baked.LoadFonts(window->Device(), DejaVuFaces(), ParseFontTable(kTwoFonts));
    modulated.LoadFonts(modulating, DejaVuFaces(), ParseFontTable(kTwoFonts));
    ASSERT_NE(baked.FontAt(1), nullptr);
    const WString sample = u"Keldmoor: the harbour at dusk, W|il1 \u0416\u0434 \u00e9\u00df";
    // Whole pixels and a fraction, white text among the colours.
    auto draw = [&](GuiText& text, int alpha) {
        window->Device().Clear({30, 40, 50, 255});
        for (const float offset : {0.0f, 0.5f})
            for (int font = 0; font < 2; ++font)
                for (int colour = 0; colour < 4; ++colour)
                    text.DrawTextAt(font, 10 + 390 * offset,
                                    20 + 60.0f * font + 14.0f * colour + offset, colour, sample,
                                    alpha);
        return Frame(window->Device());
    };
    for (const int alpha : {255, 128}) {
        const std::vector<std::uint32_t> fromBaked = draw(baked, alpha);
        const std::vector<std::uint32_t> fromModulated = draw(modulated, alpha);
        ASSERT_EQ(fromBaked.size(), fromModulated.size());
        int worst = 0;
        std::size_t inked = 0;
        for (std::size_t i = 0; i < fromBaked.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(int((fromBaked[i] >> shift) & 0xFF) -
                                                 int((fromModulated[i] >> shift) & 0xFF)));
            EXPECT_EQ(fromBaked[i] == 0xFF1E2832u, fromModulated[i] == 0xFF1E2832u) << i;
            inked += fromBaked[i] != 0xFF1E2832u;
        }
        EXPECT_LE(worst, 3) << "alpha " << alpha;
        EXPECT_GT(inked, 4000u);
    }
    // Three colours besides white (the shadow's among them) in each font; none in the other.
    EXPECT_EQ(baked.FontAt(0)->BakedColours(), 3);
    EXPECT_EQ(baked.FontAt(1)->BakedColours(), 3);
    EXPECT_EQ(modulated.FontAt(0)->BakedColours(), 0);
}
