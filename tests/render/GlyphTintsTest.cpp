// The colours a font's glyphs are baked in: made on first use, at most a few at once, one not
// drawn for a while replaced by a new one, white never baked, all gone with the device objects.
#include <gtest/gtest.h>

#include "platform/RecordingRenderDevice.h"
#include "render/GlyphPages.h"
#include "render/GlyphTints.h"

namespace {

class GlyphTintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three rows of four texels: empty, half and full coverage.
        const std::vector<std::uint8_t> coverage = {0, 0, 0, 0, 128, 128, 128, 128, 255, 0, 255, 0};
        tints.Keep(device, PackedCoverage(coverage), 4, 3);
    }
    RecordingRenderDevice device;
    GlyphTints tints;
};

TEST_F(GlyphTintsTest, AColourIsBakedOnceIntoAPowerOfTwoTallTexture) {
    const std::size_t pageBytes = GlyphPageBytes();
    const BakedGlyphs first = tints.For(0xFF102030u, 3);
    // A glyph page of its own, counted with the others.
    EXPECT_EQ(GlyphPageBytes(), pageBytes + 4 * 4 * 4);
    ASSERT_NE(first.texture, kNoTexture);
    EXPECT_EQ(first.height, 4);
    const RecordedTexture& texture = device.textures.at(first.texture);
    EXPECT_EQ(texture.width, 4);
    EXPECT_EQ(texture.height, 4);
    // The colour in every inked texel with its coverage as alpha; no coverage stays clear.
    EXPECT_EQ(texture.pixels[0], 0u);
    EXPECT_EQ(texture.pixels[4], 0x80102030u);
    EXPECT_EQ(texture.pixels[8], 0xFF102030u);
    EXPECT_EQ(texture.pixels[9], 0u);
    // The opacity of the text does not matter: the same texture.
    EXPECT_EQ(tints.For(0x40102030u, 3).texture, first.texture);
    EXPECT_EQ(device.textures.size(), 1u);
    EXPECT_EQ(tints.For(0xFFFFFFFFu, 3).texture, kNoTexture);
    EXPECT_EQ(tints.BakedColours(), 1);
    tints.Clear();
    EXPECT_EQ(GlyphPageBytes(), pageBytes);
}

TEST_F(GlyphTintsTest, AColourHoldsTheRowsItsTextReachedAndGrowsForLowerGlyphs) {
    const BakedGlyphs top = tints.For(0xFF102030u, 1);
    ASSERT_NE(top.texture, kNoTexture);
    EXPECT_EQ(top.height, 1);
    EXPECT_EQ(tints.For(0xFF102030u, 1).texture, top.texture);
    const BakedGlyphs all = tints.For(0xFF102030u, 3);
    EXPECT_EQ(all.height, 4);
    EXPECT_EQ(device.textures.size(), 1u);
    EXPECT_EQ(device.textures.at(all.texture).pixels[8], 0xFF102030u);
    // Fewer rows later keep the taller copy; more rows than the font has are its rows.
    EXPECT_EQ(tints.For(0xFF102030u, 2).texture, all.texture);
    EXPECT_EQ(tints.For(0xFF102030u, 50).texture, all.texture);
}

TEST_F(GlyphTintsTest, AColourBeyondTheLimitReplacesOnlyOneLongNotDrawn) {
    for (std::uint32_t c = 0; c < GlyphTints::kMaxColours; ++c)
        ASSERT_NE(tints.For(0xFF000000u | c, 3).texture, kNoTexture);
    // Every baked colour was drawn just now: the new one is drawn modulated.
    EXPECT_EQ(tints.For(0xFF0000FFu, 3).texture, kNoTexture);
    EXPECT_EQ(tints.BakedColours(), GlyphTints::kMaxColours);
    // Colour 0 goes on being drawn, the others not.
    for (long draw = 0; draw < GlyphTints::kIdleDraws; ++draw) tints.For(0xFF000000u, 3);
    const TextureId replaced = tints.For(0xFF0000FFu, 3).texture;
    EXPECT_NE(replaced, kNoTexture);
    EXPECT_EQ(tints.BakedColours(), GlyphTints::kMaxColours);
    EXPECT_EQ(device.textures.size(), std::size_t(GlyphTints::kMaxColours));
    EXPECT_EQ(tints.For(0xFF000000u, 3).texture, device.textures.begin()->first);
}

TEST_F(GlyphTintsTest, ReleasingFreesTheTexturesAndBakesAgainLater) {
    tints.For(0xFF102030u, 3);
    tints.ReleaseTextures();
    EXPECT_TRUE(device.textures.empty());
    EXPECT_NE(tints.For(0xFF102030u, 3).texture, kNoTexture);
    tints.Clear();
    EXPECT_TRUE(device.textures.empty());
    EXPECT_EQ(tints.For(0xFF102030u, 3).texture, kNoTexture);
}

TEST(GlyphTintsRefusals, NothingKeptOrAWrongSizeBakesNothing) {
    RecordingRenderDevice device;
    GlyphTints tints;
    EXPECT_EQ(tints.For(0xFF102030u, 3).texture, kNoTexture);
    const std::vector<std::uint8_t> coverage = {1, 2, 3};
    tints.Keep(device, PackedCoverage(coverage), 2, 2);
    EXPECT_EQ(tints.For(0xFF102030u, 3).texture, kNoTexture);
    EXPECT_TRUE(device.textures.empty());
}

}  // namespace
