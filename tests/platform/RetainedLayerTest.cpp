// Layers kept as their final pixels on the software renderer: frames drawn with a layer over a
// small scene give exactly the pixels of the same frames drawn plainly, whatever changes from one
// frame to the next, and the layer is put back from its copy only when nothing reaching it
// changed, whether it is put back after its calls were kept or, offered by its content, before
// they are made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SoftwareWindow.h"
#include "platform/LayerSlots.h"

namespace {

constexpr Color kWarm{255, 200, 100, 180}, kCold{90, 160, 255, 140}, kWhite{255, 255, 255, 255};

// What one frame draws: a background, a picture, a small thing far from the layer, the layer
// (its own clip and viewport left set at its end), then a veil over the layer's viewport and
// clip.
struct Frame {
    bool clear = true;
    float pictureX = 600;  // 130: under the layer
    Color layerColour = kWarm;
    float layerX = 100;
    int layerQuads = 4;           // each its own draw; 100 pass the cap on boxes
    bool updateGlyphs = false;    // the layer's texture changed in place before the frame
    bool updatePicture = false;   // the picture's texels changed in place before the frame
    bool replacePicture = false;  // the picture destroyed and another created before it
    bool createInLayer = false;   // a texture created and drawn inside the layer
    float farX = 700;
    float longListX = -1;  // a list too long to hash (100 small quads in one draw); -1: none
    // The layer is first offered for putting back by a content value made of what it draws.
    bool byContent = false;
    bool clipBefore = false;  // a clip rectangle set before the layer, narrowing its first draws
    bool emptyLayer = false;  // the layer makes no calls (a label whose text is empty)
};

struct LayerCase {
    const char* name;
    std::vector<Frame> frames;
    int restores;  // how many of the frames put the layer back from its copy
};

Frame Under() {
    Frame frame;
    frame.pictureX = 130;
    return frame;
}

template <class Change>
Frame With(Frame frame, Change change) {
    change(frame);
    return frame;
}

// Texels with clear, partial and opaque ones, varied by `seed`.
std::vector<std::uint32_t> Texels(int size, int seed) {
    std::vector<std::uint32_t> texels(std::size_t(size) * std::size_t(size));
    for (int i = 0; i < size * size; ++i) {
        const std::uint32_t alpha = i % 5 == 0 ? 0 : (i % 3 == 0 ? 255 : 40 + (7 * i + seed) % 200);
        texels[std::size_t(i)] = alpha << 24 | std::uint32_t(30 + 11 * i + seed) % 256 << 16 |
                                 std::uint32_t(250 - 5 * i) % 256 << 8 | std::uint32_t(seed * 40);
    }
    return texels;
}

class RetainedLayerTest : public testing::Test {
protected:
    void SetUp() override {
        window = OpenSoftwareWindow(u"layers");
        if (!window) GTEST_SKIP() << "no software renderer";
    }
    SdlRenderDevice& Device() { return window->Device(); }
    // Runs each case with layers off and on: the same frames, and as many put back as it says.
    template <std::size_t kCount>
    void RunCases(const LayerCase (&cases)[kCount]);

    // The case's frames, as read back after each one.
    std::vector<std::vector<std::uint32_t>> Run(const LayerCase& test, bool layers) {
        SdlRenderDevice& device = Device();
        device.SetRetainedLayers(layers);
        const std::vector<std::uint32_t> back = Texels(32, 1), glyphTexels = Texels(8, 2);
        const TextureId background = device.CreateTexture(32, 32, back.data());
        const TextureId glyphs = device.CreateTexture(8, 8, glyphTexels.data());
        TextureId picture = device.CreateTexture(16, 16, Texels(16, 3).data());
        std::vector<std::vector<std::uint32_t>> frames;
        int seed = 4;
        for (const Frame& frame : test.frames) {
            if (frame.updateGlyphs)
                device.UpdateTexture(glyphs, {2, 2, 4, 4}, Texels(4, seed++).data());
            if (frame.updatePicture)
                device.UpdateTexture(picture, {0, 0, 8, 8}, Texels(8, seed++).data());
            if (frame.replacePicture) {
                device.DestroyTexture(picture);
                picture = device.CreateTexture(16, 16, Texels(16, seed++).data());
            }
            if (frame.clear) device.Clear({0, 0, 0, 255});
            Quad(background, 0, 0, 800, 600, kWhite, 0, BlendMode::None);
            Quad(picture, frame.pictureX, 130, 40, 40, kWhite, 0, BlendMode::Alpha);
            Quad(picture, frame.farX, 520, 20, 20, kWhite, 0, BlendMode::Alpha);
            if (frame.longListX >= 0) LongList(glyphs, frame.longListX, 100);

            if (frame.clipBefore) device.SetClipRect(IntRect{0, 0, 120, 300});
            std::uint32_t x = 0;
            std::memcpy(&x, &frame.layerX, sizeof x);
            const std::uint64_t content = frame.byContent
                                              ? LayerContent()
                                                    .Add(frame.layerColour.ToArgb())
                                                    .Add(x)
                                                    .Add(std::uint64_t(frame.layerQuads))
                                                    .Value()
                                              : 0;
            if (content && device.ReuseLayer(3, content)) {
                DrawAfterTheLayer(frames);
                continue;
            }
            device.BeginLayer(3, content);
            TextureId created = kNoTexture;
            if (!frame.emptyLayer) {
                device.SetViewport({20, 20, 500, 400});
                Quad(glyphs, frame.layerX, 90, 30, 30, frame.layerColour, 30, BlendMode::Alpha);
                device.FillRect({int(frame.layerX), 150, 60, 10}, kCold, BlendMode::Alpha);
                device.SetClipRect(IntRect{10, 10, 400, 300});
                for (int q = 0; q < frame.layerQuads; ++q) {
                    if (q == 1 && frame.createInLayer) {
                        created = device.CreateTexture(8, 8, Texels(8, 9).data());
                        Quad(created, frame.layerX, 200, 16, 16, kWhite, 0, BlendMode::Alpha);
                    }
                    Quad(glyphs, frame.layerX + float(q % 10) * 14, 100 + float(q / 10) * 14, 10,
                         10, frame.layerColour, 0, BlendMode::Alpha);
                }
            }
            device.EndLayer();
            if (created != kNoTexture) device.DestroyTexture(created);
            DrawAfterTheLayer(frames);
        }
        device.DestroyTexture(picture);
        device.DestroyTexture(glyphs);
        device.DestroyTexture(background);
        device.SetRetainedLayers(true);
        return frames;
    }

    // The veil over the layer's viewport and clip, which hold after it, then the frame read back
    // into `frames` and presented.
    void DrawAfterTheLayer(std::vector<std::vector<std::uint32_t>>& frames) {
        SdlRenderDevice& device = Device();
        Quad(kNoTexture, 0, 0, 800, 600, {40, 200, 90, 60}, 0, BlendMode::Alpha);
        device.SetClipRect(std::nullopt);
        device.SetViewport({0, 0, 800, 600});
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(device.ReadPixels(pixels, width, height));
        frames.push_back(std::move(pixels));
        device.Present();
    }

    // An upright quad of `texture` from (x, y), `width` x `height`, turned by `degrees` about its
    // centre.
    void Quad(TextureId texture, float x, float y, float width, float height, Color color,
              float degrees, BlendMode blend) {
        const float turn = degrees * 3.14159265f / 180.0f, c = std::cos(turn), s = std::sin(turn);
        const float cx = x + width / 2, cy = y + height / 2;
        const float corners[4][4] = {{-width / 2, -height / 2, 0, 0},
                                     {width / 2, -height / 2, 1, 0},
                                     {width / 2, height / 2, 1, 1},
                                     {-width / 2, height / 2, 0, 1}};
        Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const auto& k = corners[i];
            vertices[i] = {cx + k[0] * c - k[1] * s, cy + k[0] * s + k[1] * c, color, k[2], k[3]};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        Device().DrawTriangles(texture, vertices, 4, indices, 6, blend, ScaleFilter::Point);
    }

    // 100 quads of 4 x 4 pixels in one draw, in rows of ten from (x, y).
    void LongList(TextureId texture, float x, float y) {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        for (int q = 0; q < 100; ++q) {
            const float left = x + float(q % 10) * 5, top = y + float(q / 10) * 5;
            const int first = static_cast<int>(vertices.size());
            vertices.push_back({left, top, kWhite, 0, 0});
            vertices.push_back({left + 4, top, kWhite, 1, 0});
            vertices.push_back({left + 4, top + 4, kWhite, 1, 1});
            vertices.push_back({left, top + 4, kWhite, 0, 1});
            indices.insert(indices.end(),
                           {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        Device().DrawTriangles(texture, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()), BlendMode::Alpha, ScaleFilter::Point);
    }

    std::unique_ptr<GameWindow> window;
};

int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

TEST_F(RetainedLayerTest, FramesMatchPlainDrawingAndRestoreOnlyWhenNothingReachingChanged) {
    const Frame plain;
    const Frame cold = With(plain, [](Frame& f) { f.layerColour = kCold; });
    const Frame moved = With(plain, [](Frame& f) { f.layerX = 140; });
    const Frame under = Under();
    const Frame noClear = With(plain, [](Frame& f) { f.clear = false; });
    const Frame crowded = With(plain, [](Frame& f) { f.layerQuads = 100; });
    const Frame longFar = With(plain, [](Frame& f) { f.longListX = 650; });
    const Frame longUnder = With(plain, [](Frame& f) { f.longListX = 110; });
    const LayerCase cases[] = {
        {"unchanged frames", {plain, plain, plain}, 2},
        {"the layer's colour changes and comes back", {plain, cold, cold, plain}, 1},
        {"the layer moves", {plain, moved, moved}, 1},
        {"the layer's texture is updated in place",
         {plain, With(plain, [](Frame& f) { f.updateGlyphs = true; }), plain},
         1},
        {"a picture moves under the layer and away", {plain, under, under, plain}, 1},
        {"the picture under the layer is updated in place",
         {under, With(under, [](Frame& f) { f.updatePicture = true; }), under},
         1},
        {"the picture under the layer is replaced by a new texture",
         {under, With(under, [](Frame& f) { f.replacePicture = true; }), under},
         1},
        {"something far from the layer changes",
         {plain, With(plain, [](Frame& f) { f.farX = 720; }),
          With(plain, [](Frame& f) { f.farX = 740; })},
         2},
        {"a list too long to hash, far from the layer", {longFar, longFar, longFar}, 2},
        {"a list too long to hash, under the layer", {longUnder, longUnder, longUnder}, 0},
        {"frames without a clear", {noClear, noClear, noClear}, 0},
        {"a texture created inside the layer",
         {With(plain, [](Frame& f) { f.createInLayer = true; }), plain, plain},
         1},
        {"more boxes than a layer keeps", {crowded, crowded, crowded}, 0},
    };
    RunCases(cases);
}

// A layer offered by its content is put back before its calls are made only when the content,
// the clip and viewport it begins in, its textures and everything under it are as when it was
// kept; the frames are those of plain drawing all the same.
TEST_F(RetainedLayerTest, ALayerOfferedByItsContentIsPutBackOnlyWhenNothingItShowsChanged) {
    const auto byContent = [](Frame frame) {
        frame.byContent = true;
        return frame;
    };
    const Frame plain = byContent(Frame{});
    const Frame cold = With(plain, [](Frame& f) { f.layerColour = kCold; });
    const Frame under = byContent(Under());
    const LayerCase cases[] = {
        {"unchanged frames", {plain, plain, plain}, 2},
        {"the content changes and comes back", {plain, cold, cold, plain}, 1},
        {"the layer's texture is updated in place",
         {plain, With(plain, [](Frame& f) { f.updateGlyphs = true; }), plain},
         1},
        {"a picture moves under the layer and away", {plain, under, under, plain}, 1},
        {"the picture under the layer is replaced by a new texture",
         {under, With(under, [](Frame& f) { f.replacePicture = true; }), under},
         1},
        {"something far from the layer changes",
         {plain, With(plain, [](Frame& f) { f.farX = 720; }),
          With(plain, [](Frame& f) { f.farX = 740; })},
         2},
        {"a clip rectangle set before the layer",
         {plain, With(plain, [](Frame& f) { f.clipBefore = true; }),
          With(plain, [](Frame& f) { f.clipBefore = true; })},
         1},
        {"frames without a clear",
         {With(plain, [](Frame& f) { f.clear = false; }),
          With(plain, [](Frame& f) { f.clear = false; })},
         0},
        {"kept without a content, then offered by it", {Frame{}, plain, plain}, 2},
        {"a layer without calls begun in another clip rectangle",
         {With(plain, [](Frame& f) { f.emptyLayer = true; }),
          With(plain, [](Frame& f) { f.emptyLayer = f.clipBefore = true; }),
          With(plain, [](Frame& f) { f.emptyLayer = f.clipBefore = true; })},
         2},
    };
    RunCases(cases);
}

template <std::size_t kCount>
void RetainedLayerTest::RunCases(const LayerCase (&cases)[kCount]) {
    for (const LayerCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto reference = Run(test, false);
        const std::uint64_t before = Device().RestoredLayers();
        const auto kept = Run(test, true);
        EXPECT_EQ(int(Device().RestoredLayers() - before), test.restores);
        ASSERT_EQ(kept.size(), reference.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(Differing(kept[i], reference[i]), 0) << "frame " << i;
    }
}

}  // namespace
