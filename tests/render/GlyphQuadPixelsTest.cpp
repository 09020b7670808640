// Glyph quads are drawn in the corner order that the software renderer copies as rectangles,
// from cells resampled so that text looks exactly as it did filled as triangles: text at whole
// pixels and at fractions of pixels, each against the same quads drawn as two triangles meeting
// on the top-right to bottom-left diagonal from an atlas that was not resampled.
#include <map>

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

}  // namespace

TEST(GlyphQuadPixelsTest, TextLooksAsItDidDrawnAsTriangles) {
    WindowConfig config;
    config.title = u"glyphs";
    config.headless = true;
    config.software = true;
    std::unique_ptr<GameWindow> window = GameWindow::Create(config);
    if (!window) GTEST_SKIP() << "no software renderer";
    RenderDevice& device = window->Device();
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
