// Pictures decoded as their rows are read give the image codec's own pixels, in any order of
// bands; damage past the header is met as the codec meets it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestFolder.h"
#include "platform/ImageDecode.h"
#include "platform/ImageEncode.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes from being translated as text; a file that cannot be opened gives an
// empty vector.
std::vector<std::uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file as the image codec decodes it whole, converted to ARGB.
std::vector<std::uint32_t> CodecPixels(const std::vector<std::uint8_t>& bytes) {
    // The final 1 makes SDL_image close the stream, whether or not the decoding succeeds.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    // An empty result stands for a refusal, which the cut files below rely on.
    if (!decoded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return {};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < argb->h; ++y) {
        // Rows lie `pitch` bytes apart, which may be more than four times the width, so the step
        // is made in bytes and only `w` pixels are copied.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

// Red grows with x and green with y, so a shifted row or column changes the pixels: at width 37
// the last column has red 36 * 255 / 37 = 248. With `alpha` the opacity varies and wraps at 256;
// without it each pixel is opaque, as JPEG stores no alpha.
std::vector<std::uint32_t> Pattern(int width, int height, bool alpha) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb.push_back((alpha ? std::uint32_t((x * 7 + y * 3) & 0xFF) << 24 : 0xFF000000u) |
                           std::uint32_t(x * 255 / width) << 16 |
                           std::uint32_t(y * 255 / height) << 8 | std::uint32_t((x ^ y) & 0xFF));
    return argb;
}

}  // namespace

TEST(RowDecoderTest, RowsAreTheCodecsPixelsInAnyOrderOfBands) {
    const fs::path folder = MakeTestFolder();
    struct Case {
        const char* name;
        int width, height, quality;
    };
    // Quality is used only for the JPEG files; the extension picks the writer.
    const Case cases[] = {
        {"small.jpg", 37, 29, 90},    // partial blocks at the right and the bottom
        {"large.jpg", 211, 150, 50},  // many block rows
        {"small.png", 37, 29, 0},
        {"large.png", 211, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / c.name;
        const bool png = fs::path(c.name).extension() == ".png";
        const std::vector<std::uint32_t> pattern = Pattern(c.width, c.height, png);
        ASSERT_TRUE(png ? WritePngFile(file, pattern.data(), c.width, c.height)
                        : WriteJpegFile(file, pattern.data(), c.width, c.height, c.quality));
        const std::vector<std::uint8_t> bytes = ReadFile(file);
        const std::vector<std::uint32_t> codec = CodecPixels(bytes);
        // The bands below index into `codec` by row, so its size has to be right first; a refused
        // file would give none. JPEG loses detail, so only its size is compared with the pattern.
        ASSERT_EQ(codec.size(), pattern.size());
        if (png) {
            EXPECT_EQ(codec, pattern);  // lossless
        }

        DecodedImage whole;
        ASSERT_TRUE(DecodeImage(bytes, u"picture", whole));
        EXPECT_EQ(whole.argb, codec);

        DecodedPicture picture;
        ASSERT_TRUE(DecodePicture(bytes, u"picture", picture));
        const std::size_t w = std::size_t(c.width);
        // The bands jump back from row 20 to 3, ahead to 25 and back to 0, so rows before those
        // already read must still be available. In the pictures 29 rows high, the band from 25
        // ends exactly at the last row.
        for (const auto& [first, count] : {std::pair{20, 5}, std::pair{3, 4}, std::pair{25, 4},
                                           std::pair{0, 1}, std::pair{c.height - 1, 1}}) {
            std::vector<std::uint32_t> band(w * std::size_t(count));
            ASSERT_TRUE(picture.ReadRows(first, count, band.data())) << first;
            // Row `first` starts at pixel first * w: row 20 of a picture 37 wide starts at 740.
            EXPECT_TRUE(std::equal(band.begin(), band.end(), codec.begin() + first * w)) << first;
        }
        std::vector<std::uint32_t> row(w);
        // Valid rows run from 0 to height - 1, so the rows just outside at either end must be
        // refused.
        EXPECT_FALSE(picture.ReadRows(c.height, 1, row.data()));
        EXPECT_FALSE(picture.ReadRows(-1, 1, row.data()));

        // Cut in the middle of its data: decoded or refused as the codec decodes or refuses it.
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + std::ptrdiff_t(bytes.size() * 2 / 3));
        const std::vector<std::uint32_t> codecCut = CodecPixels(cut);
        DecodedImage damaged;
        // Both decoders must agree on whether the cut file gives a picture at all.
        EXPECT_EQ(DecodeImage(cut, u"picture", damaged), !codecCut.empty());
        // If the codec refused the file, `argb` must be empty too; if it gave a picture, every
        // pixel must match, including those whose data was cut off.
        EXPECT_EQ(damaged.argb, codecCut);
    }
    fs::remove_all(folder);
}
