// A picture's largest opaque rectangle, and its drawing on the software renderer: the rectangle
// copied without blending and the bands around it blended show the same pixels as the whole
// picture blended.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ForwardingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "scene/Object2D.h"
#include "scene/OpaqueCore.h"
#include "support/PictureTestSupport.h"

namespace {

struct CoreCase {
    const char* name;
    std::vector<std::string> rows;  // '#' opaque, '+' partly transparent, '.' clear
    IntRect core;
};

IntRect CoreOf(const std::vector<std::string>& rows) {
    OpaqueCoreFinder finder(int(rows.front().size()));
    for (const std::string& row : rows) {
        std::vector<std::uint32_t> argb;
        for (char c : row) argb.push_back(c == '#' ? 0xFF102030u : c == '+' ? 0xFE102030u : 0u);
        finder.AddRow(argb.data());
    }
    return finder.core();
}

TEST(OpaqueCore, IsTheLargestFullyOpaqueRectangle) {
    const CoreCase cases[] = {
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"nothing opaque", {"++.", ".+."}, {0, 0, 0, 0}},
        {"a plate in a soft rim", {"+++++", "+###+", "+###+", "+++++"}, {1, 1, 3, 2}},
        {"an L: the taller arm wins", {"#...", "#...", "#...", "###."}, {0, 0, 1, 4}},
        {"a wide low block beats a narrow tall one",
         {"#.....", "#.....", "######", "######"},
         {0, 2, 6, 2}},
        {"a gap splits the rows", {"##.###", "##.###", "##.###"}, {3, 0, 3, 3}},
        {"one pixel", {"...", ".#.", "..."}, {1, 1, 1, 1}},
    };
    for (const CoreCase& c : cases) EXPECT_EQ(CoreOf(c.rows), c.core) << c.name;
}

// Counts the draws that copy without blending, and hands every call on.
class CopyCounter : public ForwardingRenderDevice {
public:
    using ForwardingRenderDevice::ForwardingRenderDevice;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend,
                       ScaleFilter filter) override {
        if (blend == BlendMode::None) ++copies;
        ForwardingRenderDevice::DrawTriangles(texture, vertices, vertexCount, indices, indexCount,
                                              blend, filter);
    }
    int copies = 0;
};

class Object2DOpaqueCore : public GoldenPictureTest {};

TEST_F(Object2DOpaqueCore, CopiedCoreShowsWhatTheWholePictureBlendedShows) {
    // A plate of 500 x 460 with rounded, clear corners and a rim that fades out over 6 pixels,
    // over a background of stripes (the boxes' goldens also show cores drawn this way).
    WritePicture("scenes\\back.png", 800, 600, [](int x, int y) {
        return 0xFF000000u | std::uint32_t((x * 7) % 256) << 16 | std::uint32_t((y * 5) % 256);
    });
    WritePicture("scenes\\plate.png", 500, 460, [](int x, int y) {
        const int edge = std::min(std::min(x, 499 - x), std::min(y, 459 - y));
        const std::uint32_t colour = 0x301810u + std::uint32_t(x % 16 + y % 8 * 16) * 0x100u;
        if (edge >= 6) return 0xFF000000u | colour;
        if ((x < 3 || x > 496) && (y < 3 || y > 456)) return 0u;
        return std::uint32_t(40 + edge * 35) << 24 | colour;
    });
    Object2D back, plate;
    ASSERT_TRUE(back.SetName(u"scenes\\back.png"));
    ASSERT_TRUE(plate.SetName(u"scenes\\plate.png"));
    EXPECT_EQ(plate.tiles->opaqueCore(), (IntRect{6, 6, 488, 448}));
    RenderDevice& device = *g_renderDevice;

    // Reference: the background, then the plate blended whole as one quad.
    device.Clear({0, 0, 0, 255});
    back.DrawAt(0, 0, 0, -1);
    const Tile& tile = plate.tiles->tile(0);
    const float left = 37, top = 41, right = left + 500, bottom = top + 460;
    const Vertex quad[4] = {{left, top, {255, 255, 255, 255}, 0, 0},
                            {right, top, {255, 255, 255, 255}, 1, 0},
                            {right, bottom, {255, 255, 255, 255}, 1, 1},
                            {left, bottom, {255, 255, 255, 255}, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(tile.texture, quad, 4, indices, 6, BlendMode::Alpha, ScaleFilter::Point);
    std::vector<std::uint32_t> blended, drawn;
    int width = 0, height = 0;
    ASSERT_TRUE(device.ReadPixels(blended, width, height));

    CopyCounter counter(device);
    {
        const ScopedGlobal<RenderDevice> counting(g_renderDevice, &counter);
        device.Clear({0, 0, 0, 255});
        back.DrawAt(0, 0, 0, -1);
        plate.DrawAt(left, top, 0, -1);
    }
    ASSERT_TRUE(device.ReadPixels(drawn, width, height));
    EXPECT_EQ(counter.copies, 2);  // the opaque background and the plate's core
    int differing = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != blended[i];
    EXPECT_EQ(differing, 0);

    // Faded, turned or between pixels it is blended whole as before.
    counter.copies = 0;
    const ScopedGlobal<RenderDevice> counting(g_renderDevice, &counter);
    plate.DrawAt(left, top, 0, 200);
    plate.DrawAt(left + 0.5f, top, 0, -1);
    plate.rotation.roll = 0.1f;
    plate.DrawAt(left, top, 0, -1);
    EXPECT_EQ(counter.copies, 0);
}

}  // namespace
