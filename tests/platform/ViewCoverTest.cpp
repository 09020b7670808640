// Which triangle lists cover the whole view, and the software device leaving out a clear that
// such a plain copy hides: the frame is the copy alone, while a copy that misses a column keeps
// the clear there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SoftwareWindow.h"
#include "platform/ViewCover.h"

namespace {

Vertex At(float x, float y) {
    return {x, y, {255, 255, 255, 255}, x > 0 ? 1.0f : 0.0f, y > 0 ? 1.0f : 0.0f};
}

// Two triangles of the rectangle from (left, top) to (right, bottom), split on the diagonal from
// its top-left corner, as pictures are drawn.
std::vector<Vertex> Rectangle(float left, float top, float right, float bottom) {
    return {At(left, top), At(right, top),    At(right, bottom),
            At(left, top), At(right, bottom), At(left, bottom)};
}

}  // namespace

TEST(ViewCover, OnlyTwoTrianglesSharingADiagonalOfARectanglePastEverySide) {
    struct Case {
        const char* what;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool covers;
    };
    const std::vector<Vertex> corners = {At(0, 0), At(800, 0), At(800, 600), At(0, 600)};
    const Case cases[] = {
        {"the view exactly", Rectangle(0, 0, 800, 600), {}, true},
        {"past every side", Rectangle(-20, -1, 900, 601), {}, true},
        {"indexed", corners, {0, 1, 2, 0, 2, 3}, true},
        {"split on the other diagonal", corners, {0, 1, 3, 1, 2, 3}, true},
        {"two triangles on different diagonals", corners, {0, 1, 2, 0, 1, 3}, false},
        {"one triangle twice", corners, {0, 1, 2, 0, 1, 2}, false},
        {"a column short", Rectangle(0, 0, 799, 600), {}, false},
        {"a row short at the top", Rectangle(0, 1, 800, 600), {}, false},
        {"half a pixel short", Rectangle(0, 0, 799.5f, 600), {}, false},
        {"three triangles",
         [] {
             std::vector<Vertex> v = Rectangle(0, 0, 800, 600);
             v.insert(v.end(), {At(0, 0), At(800, 0), At(800, 600)});
             return v;
         }(),
         {},
         false},
        {"a corner inside",
         [] {
             std::vector<Vertex> v = Rectangle(0, 0, 800, 600);
             v[5] = At(10, 600);
             return v;
         }(),
         {},
         false},
        {"an index outside the vertices", corners, {0, 1, 2, 0, 2, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CoversWholeView(c.vertices.data(), int(c.vertices.size()),
                                  c.indices.empty() ? nullptr : c.indices.data(),
                                  int(c.indices.size()), 800, 600),
                  c.covers);
    }
}

TEST(ViewCover, AClearHiddenByAPlainCopyLeavesTheCopyAlone) {
    const std::unique_ptr<GameWindow> window = OpenSoftwareWindow(u"cover");
    if (!window) GTEST_SKIP() << "no software renderer";
    RenderDevice& device = window->Device();
    // Opaque and clear texels: a plain copy writes both over whatever was there.
    const std::vector<std::uint32_t> texels = {0xFF102030u, 0x00405060u, 0x80708090u, 0xFFA0B0C0u};
    const TextureId texture = device.CreateTexture(2, 2, texels.data());
    struct Case {
        const char* what;
        float right;
        IntRect viewport;
        int lastCovered;  // column and row, counted back from the last ones
        bool clearShows;  // in the last column and row
    };
    // Each after a frame that covered the last column and row.
    const Case cases[] = {
        {"the whole view", 800, {0, 0, 800, 600}, 0, false},
        {"a viewport starting above and left of the view", 800, {-10, -10, 820, 620}, 10, true},
        {"the whole view again", 800, {0, 0, 800, 600}, 0, false},
        {"a column short", 799, {0, 0, 800, 600}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.Clear({255, 0, 0, 255});
        device.SetViewport(c.viewport);
        const std::vector<Vertex> quad = Rectangle(0, 0, c.right, 600);
        device.DrawTriangles(texture, quad.data(), 6, nullptr, 0, BlendMode::None,
                             ScaleFilter::Point);
        device.SetViewport({0, 0, 800, 600});
        std::vector<std::uint32_t> frame;
        int width = 0, height = 0;
        ASSERT_TRUE(device.ReadPixels(frame, width, height));
        ASSERT_EQ(width, 800);
        const auto red = [&](int x, int y) {
            return (frame[std::size_t(y) * 800 + std::size_t(x)] & 0xFFFFFFu) == 0xFF0000u;
        };
        EXPECT_FALSE(red(0, 0));
        EXPECT_FALSE(red(799 - c.lastCovered, 599 - c.lastCovered));
        EXPECT_EQ(red(799, 0), c.clearShows) << "the last column keeps the clear when it is missed";
        EXPECT_EQ(red(799, 599), c.clearShows);
        ASSERT_TRUE(device.Present());
    }
}
