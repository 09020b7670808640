// A font's coverage packed small reads back value for value, and goes to a texture as atlas
// texels band by band, the same texels as converted whole.
#include <gtest/gtest.h>

#include "platform/FontFace.h"
#include "platform/RecordingRenderDevice.h"
#include "render/GlyphAtlas.h"
#include "render/GlyphCoverage.h"
#include "support/RenderTestSupport.h"

namespace {

// One reader serves every piece, so its position must carry over from read to read. The last piece
// is cut to what remains: 2000 values in chunks of 256 end with a read of 208. The chunk must not
// be 0, or the loop would never advance.
std::vector<std::uint8_t> ReadBack(const PackedCoverage& packed, std::size_t chunk,
                                   std::size_t count) {
    // Filled with 77 rather than 0, so that a value the reader leaves unwritten is not mistaken
    // for an empty one.
    std::vector<std::uint8_t> values(count, 77);
    PackedCoverage::Reader reader(packed);
    for (std::size_t at = 0; at < count; at += chunk)
        reader.Read({values.data() + at, std::min(chunk, count - at)});
    return values;
}

// The coverage of a real atlas: DejaVu Sans at 16 pixels on a 256-wide atlas.
GlyphAtlas DejaVuAtlas() {
    auto face = FontFace::Open(ReadBytes(DejaVuFile("DejaVuSans.ttf")));
    GlyphAtlas atlas;
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the atlas is
    // returned even after a failure. The pixel size has to be set before the atlas is built.
    EXPECT_TRUE(face && face->SetPixelSize(16) && BuildGlyphAtlas(*face, {}, 256, atlas));
    return atlas;
}

}  // namespace

TEST(PackedCoverageTest, ReadsBackEveryValueInAnyPieces) {
    std::vector<std::uint8_t> mixed;
    // Short runs: three zeros, then four values of i modulo 256, such as 0, 0, 0, 10, 11, 12, 13
    // from i = 7.
    for (int i = 0; i < 2000; ++i) mixed.push_back(i % 7 < 3 ? 0 : std::uint8_t(i));
    const std::vector<std::uint8_t> cases[] = {
        {},
        {0},
        {9},
        std::vector<std::uint8_t>(1000, 0),    // all empty
        std::vector<std::uint8_t>(1000, 200),  // all inked
        mixed,
        DejaVuAtlas().coverage,
    };
    for (const auto& values : cases) {
        const PackedCoverage packed(values);
        EXPECT_EQ(packed.size(), values.size());
        for (std::size_t chunk :
             {std::size_t(1), std::size_t(7), std::size_t(256), values.size()}) {
            // Only the empty case gives a chunk of 0, through values.size().
            if (chunk == 0) continue;
            EXPECT_EQ(ReadBack(packed, chunk, values.size()), values) << chunk;
        }
    }
    // Values past the end read as empty.
    const std::vector<std::uint8_t> three = {1, 2, 3};
    EXPECT_EQ(ReadBack(PackedCoverage(three), 5, 5), (std::vector<std::uint8_t>{1, 2, 3, 0, 0}));
    // A real atlas is mostly empty: packed it takes far less.
    const GlyphAtlas atlas = DejaVuAtlas();
    EXPECT_LT(PackedCoverage(atlas.coverage).packedBytes() * 2, atlas.coverage.size());
}

TEST(PackedCoverageTest, GoesToTheTextureRowsBandByBandAsTheWholeTexels) {
    const GlyphAtlas atlas = DejaVuAtlas();
    const PackedCoverage packed(atlas.coverage);
    // A row takes 256 * 4 = 1024 bytes, so this needs more than 64 used rows.
    ASSERT_GT(atlas.usedHeight * atlas.width * 4, 64 * 1024) << "more than one band";
    // Not 0, so that an upload ignoring the start row fails; two spare rows below catch one that
    // runs over.
    const int top = 3;
    for (std::uint32_t rgb : {0x00FFFFFFu, 0x00102030u}) {
        RecordingRenderDevice device;
        const TextureId texture =
            device.CreateTexture(atlas.width, top + atlas.usedHeight + 2, nullptr);
        ASSERT_TRUE(
            UploadCoverage(device, texture, top, atlas.width, atlas.usedHeight, packed, rgb));
        const std::vector<std::uint32_t> whole = AtlasTexels(atlas.coverage, rgb);
        const std::vector<std::uint32_t>& pixels = device.textures.at(texture).pixels;
        // The first uploaded texel: 3 * 256 = 768. Everything before it and after the atlas's rows
        // must still be 0.
        const auto first = pixels.begin() + std::ptrdiff_t(top) * atlas.width;
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), first));
        EXPECT_TRUE(std::all_of(pixels.begin(), first, [](std::uint32_t p) { return p == 0; }));
        EXPECT_TRUE(std::all_of(first + std::ptrdiff_t(whole.size()), pixels.end(),
                                [](std::uint32_t p) { return p == 0; }));
        EXPECT_GT(device.calls.size(), 2u) << "uploaded in bands";
    }
    RecordingRenderDevice refusing;
    refusing.failTextureUpload = true;
    const TextureId texture = refusing.CreateTexture(atlas.width, atlas.usedHeight, nullptr);
    // A refused upload must be reported to the caller through the result.
    EXPECT_FALSE(UploadCoverage(refusing, texture, 0, atlas.width, atlas.usedHeight, packed));
}
