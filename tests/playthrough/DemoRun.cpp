/*
 * Reads a screenshot, insists that it decodes to the full 800 x 600 view, shrinks it and hands the
 * averaged pixels to the golden comparison.
 */
#include "playthrough/DemoRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/ImageDecode.h"
#include "support/GoldenPicture.h"

namespace {

constexpr int kBlock = 4;

// The picture reduced by averaging kBlock x kBlock blocks: the comparison then looks at what a
// player sees, not at the last bit of one particle's edge.
std::vector<std::uint32_t> Reduce(const DecodedImage& image, int& width, int& height) {
    // Integer division keeps whole blocks only; leftover columns on the right or rows at the
    // bottom would be ignored.
    width = image.info.width / kBlock;
    height = image.info.height / kBlock;
    std::vector<std::uint32_t> reduced(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kBlock; ++dy)
                for (int dx = 0; dx < kBlock; ++dx) {
                    const std::uint32_t p =
                        image.argb[std::size_t(y * kBlock + dy) * image.info.width + x * kBlock +
                                   dx];
                    // The shifts are 16, 8 and 0, so the top byte never counts and the result is
                    // always opaque.
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
                }
            std::uint32_t pixel = 0xFF000000u;
            // Adding 8 before dividing by 16 rounds to nearest: a sum of 23 gives 1, 24 gives 2.
            // The largest sum, 4080, gives 255, so no channel spills into its neighbour.
            for (int c = 0; c < 3; ++c)
                pixel |= ((sum[c] + kBlock * kBlock / 2) / (kBlock * kBlock)) << (16 - 8 * c);
            reduced[std::size_t(y) * width + x] = pixel;
        }
    return reduced;
}

}  // namespace

// A failed ASSERT returns from this function only; the calling test runs on.
void ExpectScreenshotMatchesGolden(const std::filesystem::path& png, const std::string& name) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    DecodedImage shot;
    ASSERT_TRUE(DecodeImage(bytes, u"shot.png", shot)) << "no screenshot at " << png;
    // Both sizes divide by kBlock, so Reduce covers every pixel and yields 200 x 150.
    ASSERT_EQ(shot.info.width, 800);
    ASSERT_EQ(shot.info.height, 600);
    int width = 0, height = 0;
    const std::vector<std::uint32_t> reduced = Reduce(shot, width, height);
    ExpectMatchesGolden(reduced, width, height, "playthrough_" + name, "tests/playthrough/golden");
}
