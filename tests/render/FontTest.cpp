// Faces, glyph slots, the atlas layout and the quads a font draws.
#include <set>

#include "platform/FontFace.h"
#include "platform/Trace.h"
#include "render/Font.h"
#include "render/GlyphAtlas.h"
#include "render/GlyphPages.h"
#include "render/GlyphSlots.h"
#include "support/RenderTestSupport.h"

namespace {

// Shared set-up for the tests of one 12-point regular font. SetUp opens the DejaVu faces, builds
// the font's atlas on a recording device and restores its device objects, so a test can draw at
// once and read back the calls and textures the device recorded. The expected positions come from
// the font's own spacing values, not from fixed numbers, so they hold for whatever widths the
// rasteriser gives.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        faces = DejaVuFaces();
        ASSERT_EQ(font.CreateAtlas(device, faces), AtlasResult::Ok);
        ASSERT_TRUE(font.RestoreDeviceObjects());
        // Whatever set-up recorded is dropped here, so that the call counts in the tests cover
        // their own drawing alone.
        device.ClearCalls();
    }

    // Where the glyph of a slot is drawn with the pen at x: its ink rectangle's left edge.
    float InkLeft(float pen, int slot) const { return pen + font.Spacing(slot).a; }
    // How far the pen moves for a slot: the gap before the ink (a), the ink's width (b) and the
    // gap after it (c). All three are whole pixels, so the sum converts to float without loss.
    float Advance(int slot) const {
        const GlyphSpacing& s = font.Spacing(slot);
        return static_cast<float>(s.a + s.b + s.c);
    }

    // Members are destroyed in reverse order, so the device declared here outlives the font whose
    // atlas texture it holds.
    RecordingRenderDevice device;
    FontFaces faces;
    Font font{u"DejaVu Sans", 12, 0};
};

}  // namespace

// Opening reports failure as a null pointer, for no bytes at all as well as for bytes that are no
// font, here 300 times the letter A.
TEST(FontFaceTest, OpensFacesFromBytesAndRefusesOthers) {
    auto regular = FontFace::Open(ReadBytes(DejaVuFile("DejaVuSans.ttf")));
    auto bold = FontFace::Open(ReadBytes(DejaVuFile("DejaVuSans-Bold.ttf")));
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(regular->FamilyName(), "DejaVu Sans");
    EXPECT_FALSE(regular->IsBold());
    EXPECT_TRUE(bold->IsBold());
    EXPECT_EQ(FontFace::Open({}), nullptr);
    EXPECT_EQ(FontFace::Open(std::vector<std::uint8_t>(300, 0x41)), nullptr);

    // Zero and negative sizes are refused. The size of 16 set next is the one that all the metrics
    // and glyphs below are measured at.
    EXPECT_FALSE(regular->SetPixelSize(0));
    EXPECT_FALSE(regular->SetPixelSize(-3));
    ASSERT_TRUE(regular->SetPixelSize(16));
    EXPECT_GT(regular->Ascender(), 10);
    // The descender is a positive distance below the baseline, so the height of a line is ascender
    // plus descender, not their difference.
    EXPECT_GT(regular->Descender(), 1);
    GlyphImage a;
    ASSERT_TRUE(regular->RenderGlyph(U'A', {}, a));
    EXPECT_GT(a.width, 5);
    // Coverage is stored row after row without padding, one entry a pixel.
    EXPECT_EQ(a.coverage.size(), std::size_t(a.width) * a.height);
    // The ink of 'A' ends at or before the next pen position.
    EXPECT_GE(a.advance, a.left + a.width);
    GlyphImage slanted;
    // 'I' is little more than an upright stem, so leaning it must widen its ink box; a broad
    // letter would show the slant less clearly.
    ASSERT_TRUE(regular->RenderGlyph(U'I', {.slant = true}, slanted));
    GlyphImage upright;
    ASSERT_TRUE(regular->RenderGlyph(U'I', {}, upright));
    EXPECT_GT(slanted.width, upright.width);
}

// Characters 0 to 511 are their own slots, and 1000 to 1255 are folded onto 256 to 511 by taking
// away 744: 1040 - 744 = 296 and 1255 - 744 = 511. Two characters can therefore share a slot.
TEST(GlyphSlotTest, CharactersMapToSlots) {
    struct Case {
        char16_t c;
        int slot;
    };
    // Both ends of each range are here, because an error of one in a bound would show there first.
    for (const Case& k : {Case{u'A', 65}, Case{255, 255}, Case{256, 256}, Case{296, 296},
                          Case{1040, 296}, Case{511, 511}, Case{1255, 511}, Case{1000, 256}}) {
        EXPECT_EQ(GlyphSlotOf(k.c), k.slot) << int(k.c);
    }
    // A character without a slot gives a number at or above the slot count, not a negative one, so
    // callers need to test the upper bound. 512 and 999 are the ends of the gap between the two
    // ranges, and 1256 is the first character past the second.
    for (char16_t none : {char16_t(512), char16_t(600), char16_t(999), char16_t(1256)}) {
        EXPECT_GE(GlyphSlotOf(none), kGlyphSlotCount) << int(none);
    }
    // The way back has to pick one of the two characters that share a slot: 296 gives the Cyrillic
    // letter and not U+0128, which has the same number as the slot.
    EXPECT_EQ(CharacterOfSlot(296), U'\u0410');  // Cyrillic capital A
    EXPECT_EQ(CharacterOfSlot(200), U'\u00C8');
}

// The symbol set: 26 distinct characters with slots, each drawn by DejaVu Sans from a glyph of
// its own (not the missing-glyph box) and none of them a letter or digit of ASCII.
TEST(GlyphSlotTest, SymbolSetHasTwentySixDistinctGlyphsInDejaVuSans) {
    auto face = FontFace::Open(ReadBytes(DejaVuFile("DejaVuSans.ttf")));
    ASSERT_TRUE(face);
    // A set drops duplicates, so a character listed twice in the symbol set would make the size
    // fall below 26.
    std::set<char16_t> distinct(kSymbolSet.begin(), kSymbolSet.end());
    EXPECT_EQ(distinct.size(), 26u);
    for (char16_t c : kSymbolSet) {
        const int slot = GlyphSlotOf(c);
        EXPECT_TRUE(slot >= kFirstGlyphSlot && slot < kGlyphSlotCount) << int(c);
        // The face is asked for the slot's character and not for c itself, since the two can
        // differ where characters share a slot.
        EXPECT_TRUE(face->HasGlyph(CharacterOfSlot(slot))) << int(c);
        EXPECT_TRUE(IsSymbolCharacter(c));
        EXPECT_GT(c, 127);
    }
    EXPECT_FALSE(IsSymbolCharacter(u'A'));
    EXPECT_FALSE(IsSymbolCharacter(u' '));
}

// Replays the layout with a pen of its own and compares every slot's rectangle with it. At 16
// pixels a cell is 15 + 4 = 19 rows high, so the rows of cells start at 0, 20, 40 and so on.
TEST(GlyphAtlasTest, SlotsAreLaidOutInRowsWithOneFreeColumnAndRow) {
    auto face = FontFace::Open(ReadBytes(DejaVuFile("DejaVuSans.ttf")));
    ASSERT_TRUE(face && face->SetPixelSize(16));
    GlyphAtlas atlas;
    const int side = 256;  // small enough for several rows
    ASSERT_TRUE(BuildGlyphAtlas(*face, {}, side, atlas));
    const int cell = face->Ascender() + face->Descender();

    int x = 0, y = 0, rows = 1;
    for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
        const GlyphSpacing& s = atlas.spacing[slot];
        // Only the ink has to fit, not the free column after it. With a side of 256 and x at 250,
        // a glyph 6 wide ends exactly on the edge and stays, while one 7 wide starts the next row.
        if (x + s.b > side) {
            x = 0;
            y += cell + 1;
            ++rows;
        }
        // Texture coordinates are fractions of the side, so multiplying by the side gives pixels
        // again.
        const GlyphTexRect& t = atlas.texCoords[slot];
        ASSERT_FLOAT_EQ(t.left * side, float(x)) << slot;
        ASSERT_FLOAT_EQ(t.top * side, float(y)) << slot;
        ASSERT_FLOAT_EQ(t.right * side, float(x + s.b)) << slot;
        ASSERT_FLOAT_EQ(t.bottom * side, float(y + cell)) << slot;
        // The extra one is the free column. A glyph without ink still uses it up, so the pen moves
        // on for every slot.
        x += s.b + 1;
    }
    // Makes sure that the wrapping branch above really ran; with a single row the check of y would
    // prove nothing.
    EXPECT_GT(rows, 3);
    // Ink lands inside its cell: the 'H' cell holds coverage, the column after it none.
    const GlyphTexRect& h = atlas.texCoords['H'];
    int inkInCell = 0, inkAfter = 0;
    // The right edge is exclusive, so this is the number of the free column itself. The side is a
    // power of two, which lets a float hold the fractions exactly, and int() does not slip to the
    // pixel before.
    const int right = int(h.right * side);
    for (int row = int(h.top * side); row < int(h.bottom * side); ++row) {
        for (int col = int(h.left * side); col < right; ++col)
            inkInCell += atlas.coverage[row * side + col] > 0;
        inkAfter += atlas.coverage[row * side + right] > 0;
    }
    EXPECT_GT(inkInCell, 20);
    EXPECT_EQ(inkAfter, 0);
}

TEST(GlyphAtlasTest, TexelsAreWhiteWithCoverageAsAlpha) {
    const std::vector<std::uint32_t> texels = AtlasTexels({0, 1, 128, 255});
    // The colour is white at every coverage but zero, where the whole texel is zero and not a
    // transparent white.
    EXPECT_EQ(texels, (std::vector<std::uint32_t>{0, 0x01FFFFFF, 0x80FFFFFF, 0xFFFFFFFF}));
    // Zero gives the full side of 1024, larger values are cut down to it, and a smaller one such
    // as 512 is kept.
    EXPECT_EQ(AtlasSideFor(0), 1024);
    EXPECT_EQ(AtlasSideFor(16384), 1024);
    EXPECT_EQ(AtlasSideFor(512), 512);
}

TEST_F(FontTest, AtlasIsOnePageAsTallAsItsRowsAndNoBitmapIsKept) {
    // A point is 1/72 inch, so 12 * 96 / 72 = 16.
    EXPECT_EQ(font.PixelSize(), 16);  // 12 points at 96 dots per inch
    // 16 pixels of DejaVu Sans: ascender 15 and descender 4 make the line; the 480 glyphs take
    // 119 rows of the 1024 columns, and the page is the next power of two.
    EXPECT_FLOAT_EQ(font.LineHeight(), 19.0f);
    EXPECT_EQ(font.AtlasWidth(), 1024);
    // Six rows of cells 19 high with a free row between neighbours make 6 * 19 + 5 = 119, and the
    // next power of two is 128.
    EXPECT_EQ(font.AtlasHeight(), 128);
    EXPECT_FLOAT_EQ(font.TextScale(), 1.0f);
    const RecordedTexture* atlas = device.Texture(font.Atlas());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width, 1024);
    EXPECT_EQ(atlas->height, 128);
    EXPECT_EQ(font.WaitingRows(), 0);
}

// Walks the text with a pen of its own and compares the quads in order. Characters and quads are
// counted apart, because the space and the line feed take part in the text but have no quad.
TEST_F(FontTest, QuadsFollowTheSpacingAndLineFeeds) {
    ASSERT_TRUE(font.DrawText(100, 50, 0xFF204060, u"AV W\nA"));
    const auto calls = device.CallsOf(RecordedCallKind::DrawTriangles);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->texture, font.Atlas());
    EXPECT_EQ(calls[0]->blend, BlendMode::Alpha);
    const std::vector<Quad> quads = QuadsOf(*calls[0]);
    ASSERT_EQ(quads.size(), 4u);  // the space has no quad

    const float line = font.LineHeight();
    float pen = 100;
    const struct {
        char16_t c;
        float y;
    } expected[] = {{u'A', 50}, {u'V', 50}, {u'W', 50}, {u'A', 50 + line}};
    // Index of the next quad and also of its row in the table of expected lines; it moves on only
    // where a quad was checked.
    std::size_t q = 0;
    for (char16_t c : WStringView(u"AV W\nA")) {
        // A line feed puts the pen back to the x the text started from and adds no advance.
        if (c == u'\n') {
            pen = 100;
            continue;
        }
        if (c != u' ') {
            const Quad& quad = quads[q];
            // These letters are below 512, so the character can stand for its slot directly.
            const GlyphTexRect& tex = font.TexCoords(c);
            EXPECT_FLOAT_EQ(quad.left, InkLeft(pen, c)) << q;
            EXPECT_FLOAT_EQ(quad.right, InkLeft(pen, c) + font.Spacing(c).b) << q;
            EXPECT_FLOAT_EQ(quad.top, expected[q].y) << q;
            // The quad covers the whole cell, one line high, whatever the height of the letter's
            // ink.
            EXPECT_FLOAT_EQ(quad.bottom, expected[q].y + line) << q;
            EXPECT_FLOAT_EQ(quad.u0, tex.left);
            EXPECT_FLOAT_EQ(quad.v1, tex.bottom);
            EXPECT_EQ(quad.color, Color::FromArgb(0xFF204060));
            ++q;
        }
        // Reached for the space too, which has no quad but still pushes the 'W' to the right.
        pen += Advance(c);
    }
}

TEST_F(FontTest, CyrillicAndLowSlotsShareGlyphsAndSlotlessCharactersVanish) {
    ASSERT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u"\u0410\u0128"));  // 1040 and 296
    std::vector<Quad> quads = AllQuads(device);
    ASSERT_EQ(quads.size(), 2u);
    const GlyphTexRect& slot296 = font.TexCoords(296);
    for (const Quad& quad : quads) {
        EXPECT_FLOAT_EQ(quad.u0, slot296.left);
        EXPECT_FLOAT_EQ(quad.v0, slot296.top);
    }
    // Both quads show the same glyph, so its left gap cancels out and the plain advance remains.
    EXPECT_FLOAT_EQ(quads[1].left - quads[0].left, Advance(296));

    std::vector<std::string> traces;
    // The lambda refers to the local vector, so it must not stay installed once this test has
    // ended. It is also taken out before the measuring below, so the traces counted are those of
    // the drawing alone.
    SetTraceSink([&](WStringView line) { traces.push_back(Utf16ToUtf8(line)); });
    device.ClearCalls();
    ASSERT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u"A\u0258A"));  // character 600 between
    SetTraceSink({});
    quads = AllQuads(device);
    ASSERT_EQ(quads.size(), 2u);
    // The character without a slot moves the pen by nothing: the second 'A' stands where it would
    // stand right after the first.
    EXPECT_FLOAT_EQ(quads[1].left - quads[0].left, Advance('A'));
    EXPECT_EQ(font.MeasureText(u"A\u0258A"), font.MeasureText(u"AA"));
    EXPECT_EQ(traces, std::vector<std::string>{"illegal char - greater than 511"});
}

TEST_F(FontTest, GlyphsGoFiftyToADrawCall) {
    ASSERT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, WString(120, u'x')));
    const auto calls = device.CallsOf(RecordedCallKind::DrawTriangles);
    ASSERT_EQ(calls.size(), 3u);
    // A glyph is two triangles of six vertices in all, so 50 glyphs make 300. The 120 glyphs split
    // into 50, 50 and 20, and the last call has 20 * 6 = 120 vertices.
    EXPECT_EQ(calls[0]->vertices.size(), 300u);
    EXPECT_EQ(calls[1]->vertices.size(), 300u);
    EXPECT_EQ(calls[2]->vertices.size(), 120u);
}

TEST_F(FontTest, MeasuresTheWidestLineAndOneLineHeightPerLineFeed) {
    const int ab = int(Advance('a') + Advance('b'));
    const int abc = ab + int(Advance('c'));
    EXPECT_EQ(font.MeasureText(u"ab"), (TextExtent{ab, 19}));
    EXPECT_EQ(font.MeasureText(u"ab\nabc"), (TextExtent{abc, 38}));
    // The empty line in the middle counts in the height, 3 * 19 = 57, and the width is that of the
    // widest line, here the first.
    EXPECT_EQ(font.MeasureText(u"abc\n\nab"), (TextExtent{abc, 57}));
    EXPECT_EQ(font.MeasureText(u"a\tb"),
              font.MeasureText(u"ab"));  // control characters add nothing
    // Text without characters is still one line high.
    EXPECT_EQ(font.MeasureText(u""), (TextExtent{0, 19}));
}

TEST_F(FontTest, DeviceResetRasterisesTheSameAtlasAgain) {
    const TextureId before = font.Atlas();
    // A copy of the pixels, since the release below destroys the texture that holds them.
    const std::vector<std::uint32_t> pixels = device.Texture(before)->pixels;
    font.ReleaseDeviceObjects();
    EXPECT_EQ(device.Texture(before), nullptr);
    EXPECT_FALSE(font.DrawText(0, 0, 0xFFFFFFFF, u"A"));
    ASSERT_TRUE(font.RestoreDeviceObjects());
    // The texture is looked up under the font's present id, because the restored atlas need not
    // have the id it had before.
    ASSERT_NE(device.Texture(font.Atlas()), nullptr);
    EXPECT_EQ(device.Texture(font.Atlas())->pixels, pixels);
    EXPECT_EQ(font.WaitingRows(), 0);
    EXPECT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u"A"));
}

// Takes CreateAtlas through a missing face, two unusable sizes and a device that gives no texture.
// The sizes are 0 and 2000 points, the latter about 2667 pixels.
TEST(FontAtlasTest, FailuresLeaveNoAtlas) {
    RecordingRenderDevice device;
    FontFaces none;
    Font font(u"DejaVu Sans", 12, 0);
    EXPECT_EQ(font.CreateAtlas(device, none), AtlasResult::NoFace);
    FontFaces faces = DejaVuFaces();
    Font zero(u"DejaVu Sans", 0, 0);
    EXPECT_EQ(zero.CreateAtlas(device, faces), AtlasResult::BadSize);
    Font huge(u"DejaVu Sans", 2000, 0);
    EXPECT_EQ(huge.CreateAtlas(device, faces), AtlasResult::BadSize);
    device.failTextureCreation = true;
    // The font that found no face above is tried again with faces, so this result comes from the
    // texture alone.
    EXPECT_EQ(font.CreateAtlas(device, faces), AtlasResult::NoTexture);
    // Without an atlas there is nothing to restore, and drawing reports false.
    EXPECT_FALSE(font.RestoreDeviceObjects());
    EXPECT_FALSE(font.DrawText(0, 0, 0xFFFFFFFF, u"A"));
    EXPECT_TRUE(device.textures.empty());
}

// A hand-made face of three glyphs, and the same face damaged so that its line has no height.
// Damaged further (a bounding box inside out, a descender of hundreds of ems), it is refused
// whole.
TEST(FontAtlasTest, AFaceWhoseLineHasNoHeightGetsNoAtlas) {
    const auto data = std::filesystem::path(KELDMOOR_SOURCE_DIR) / "tests/render/data";
    RecordingRenderDevice device;
    FontFaces mini;
    ASSERT_TRUE(mini.Add(ReadBytes(data / "mini.ttf")));
    Font good(u"Mini", 12, 0);
    EXPECT_EQ(good.CreateAtlas(device, mini), AtlasResult::Ok);
    FontFaces damaged;
    ASSERT_TRUE(damaged.Add(ReadBytes(data / "empty-line.ttf")));
    Font bad(u"Mini", 12, 0);
    EXPECT_EQ(bad.CreateAtlas(device, damaged), AtlasResult::RasterFailed);
    // The one texture belongs to the good font, which is still alive; the failed attempt added
    // none.
    EXPECT_EQ(device.textures.size(), 1u);
    EXPECT_FALSE(damaged.Add(ReadBytes(data / "negative-line.ttf")));
}

// A glyph larger than the caller can place is never rasterised: it is drawn as the face's
// missing-glyph shape when that one fits, else as nothing at all.
TEST(FontFaceTest, GlyphsBeyondTheLimitAreDrawnAsMissing) {
    auto face = FontFace::Open(ReadBytes(DejaVuFile("DejaVuSans.ttf")));
    ASSERT_TRUE(face && face->SetPixelSize(16));
    GlyphImage missing;
    ASSERT_TRUE(face->RenderGlyph(U'\U0010FFFD', {}, missing));  // a character DejaVu lacks
    ASSERT_GT(missing.width, 0);
    GlyphImage w;
    ASSERT_TRUE(face->RenderGlyph(U'W', {}, w));
    // The test needs a letter wider than the missing-glyph shape, or no limit could let the shape
    // in and keep the letter out.
    ASSERT_GT(w.width, missing.width);

    GlyphImage glyph;
    EXPECT_EQ(face->RenderGlyphWithin(U'W', {}, {w.width + 2, w.height + 2}, glyph),
              GlyphOutcome::Rendered);
    EXPECT_EQ(glyph.coverage, w.coverage);
    // The outcome says TooLarge although the image is filled in: the caller gets the missing-glyph
    // shape with that shape's own advance, not the advance of 'W'.
    EXPECT_EQ(face->RenderGlyphWithin(U'W', {}, {missing.width + 2, 100}, glyph),
              GlyphOutcome::TooLarge);
    EXPECT_EQ(glyph.coverage, missing.coverage);
    EXPECT_EQ(glyph.advance, missing.advance);
    // Two by two pixels are too few for either shape. The image still holds the result of the call
    // before, so the zeros below show that it is cleared, advance included.
    EXPECT_EQ(face->RenderGlyphWithin(U'W', {}, {2, 2}, glyph), GlyphOutcome::TooLarge);
    EXPECT_EQ(glyph.width, 0);
    EXPECT_EQ(glyph.advance, 0);
    EXPECT_TRUE(glyph.coverage.empty());
}

// The reproducers of two damaged faces. One claims outlines hundreds of ems across (the game
// took minutes to start with it): it is refused whole, as a file without a face is. The other
// has a glyph with rows but no columns, which must copy nothing from no buffer.
TEST(FontFaceTest, DamagedFacesAreRefusedOrRasterisedSafely) {
    const auto data = std::filesystem::path(KELDMOOR_SOURCE_DIR) / "tests/render/data";
    EXPECT_EQ(FontFace::Open(ReadBytes(data / "font-huge-outlines.ttf")), nullptr);
    FontFaces withHuge;
    EXPECT_FALSE(withHuge.Add(ReadBytes(data / "font-huge-outlines.ttf")));

    auto zeroWidth = FontFace::Open(ReadBytes(data / "font-zero-width-glyph.ttf"));
    ASSERT_TRUE(zeroWidth && zeroWidth->SetPixelSize(16));
    GlyphImage a;
    // A glyph without columns counts as rendered, with an empty image, and is not a failure.
    ASSERT_TRUE(zeroWidth->RenderGlyph(U'A', {}, a));
    EXPECT_EQ(a.width, 0);
    EXPECT_TRUE(a.coverage.empty());
    GlyphAtlas atlas;
    BuildGlyphAtlas(*zeroWidth, {}, 256, atlas);  // ends without reading outside any buffer
}

// The hand-made face again, with a line of one pixel: its glyphs are far taller than a cell.
TEST(FontAtlasTest, GlyphsFarTallerThanTheirCellAreDrawnAsMissingWithOneTrace) {
    const auto data = std::filesystem::path(KELDMOOR_SOURCE_DIR) / "tests/render/data";
    auto face = FontFace::Open(ReadBytes(data / "tall-glyphs.ttf"));
    ASSERT_TRUE(face && face->SetPixelSize(16));
    std::vector<std::string> traces;
    SetTraceSink([&](WStringView line) { traces.push_back(Utf16ToUtf8(line)); });
    GlyphAtlas atlas;
    // The result is kept in a variable so that the sink can be taken out before the ASSERT: that
    // one may leave the function, and the sink refers to the local vector.
    const bool built = BuildGlyphAtlas(*face, {}, 256, atlas);
    SetTraceSink({});
    ASSERT_TRUE(built);
    // Not even the missing-glyph shape fits a cell this low, so the letter has no ink at all.
    EXPECT_EQ(atlas.spacing['A'].b, 0);
    // The glyphs are counted and reported together in a single line, not in one line each.
    EXPECT_EQ(traces, std::vector<std::string>{
                          "font Mini: 2 glyphs larger than their cell are drawn as missing"});
}

TEST(FontFacesTest, FamilyAndStyleChooseTheFaceAndSynthesiseTheRest) {
    FontFaces faces = DejaVuFaces();
    struct Case {
        const char16_t* family;
        bool bold, italic;
        bool boldFace, embolden, slant, found;
    };
    // The family is matched without regard to case. Where a bold face exists it is used and
    // nothing is emboldened; these faces include no italic, so italics are slanted. An unknown
    // family still gets a face, the regular one, with bold synthesised.
    for (const Case& k : {
             Case{u"DejaVu Sans", false, false, false, false, false, true},
             Case{u"dejavu sans", true, false, true, false, false, true},
             Case{u"DejaVu Sans", false, true, false, false, true, true},
             Case{u"DejaVu Sans", true, true, true, false, true, true},
             Case{u"No Such Font", true, false, false, true, false, false},
         }) {
        const FaceChoice choice = faces.Match(k.family, k.bold, k.italic);
        ASSERT_NE(choice.face, nullptr);
        EXPECT_EQ(choice.face->IsBold(), k.boldFace) << Utf16ToUtf8(k.family);
        EXPECT_EQ(choice.synthesis.embolden, k.embolden);
        EXPECT_EQ(choice.synthesis.slant, k.slant);
        EXPECT_EQ(choice.familyFound, k.found);
    }
}

TEST(GlyphPagesTest, BlocksGoTallestFirstOntoTheFirstPageWithRoom) {
    struct Case {
        std::vector<int> rows;
        std::vector<GlyphPagePlan::Place> places;
        std::vector<int> heights;
    };
    // The demo's blocks, tallest first: 943 opens page 0, 584 opens page 1 and 305 follows it at
    // 584, up to 889. 239 fits neither and opens page 2, where 207, 167 and 167 follow. The first
    // 119 goes back to page 1, since 889 + 119 = 1008; the second goes to page 2. There 113 ends
    // at 1012, so 89 fits nowhere and opens page 3.
    const Case cases[] = {
        {{119, 119, 119}, {{0, 0}, {0, 119}, {0, 238}}, {512}},
        {{1024}, {{0, 0}}, {1024}},
        {{1}, {{0, 0}}, {1}},
        // The demo's eleven fonts: three full pages and a small one.
        {{167, 119, 305, 89, 584, 167, 119, 239, 943, 207, 113},
         {{2, 239 + 207},
          {1, 889},
          {1, 584},
          {3, 0},
          {1, 0},
          {2, 239 + 207 + 167},
          {2, 239 + 207 + 167 + 167},
          {2, 0},
          {0, 0},
          {2, 239},
          {2, 239 + 207 + 167 + 167 + 119}},
         {1024, 1024, 1024, 128}},
    };
    for (const Case& c : cases) {
        const GlyphPagePlan plan = PlanGlyphPages(c.rows, 1024);
        ASSERT_EQ(plan.places.size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(plan.places[i].page, c.places[i].page) << i;
            EXPECT_EQ(plan.places[i].top, c.places[i].top) << i;
        }
        // A page is as tall as the next power of two above its blocks: 3 * 119 = 357 gives 512 and
        // 89 gives 128. Exact powers such as 1 and 1024 stay.
        EXPECT_EQ(plan.pageHeights, c.heights);
    }
}

namespace {

// The texels of a slot's cell on the page the font was placed on.
std::vector<std::uint32_t> TexelsOf(const RecordingRenderDevice& device, const Font& font,
                                    int slot) {
    const RecordedTexture& page = *device.Texture(font.Atlas());
    const GlyphTexRect& t = font.TexCoords(slot);
    std::vector<std::uint32_t> texels;
    for (int y = int(t.top * page.height); y < int(t.bottom * page.height); ++y)
        for (int x = int(t.left * page.width); x < int(t.right * page.width); ++x)
            texels.push_back(page.pixels[std::size_t(y) * page.width + x]);
    return texels;
}

// The font rows with DejaVu's faces; no font is made before a text asks for it.
void LoadUnmadeFonts(GuiText& text, RecordingRenderDevice& device,
                     std::initializer_list<const char*> rows) {
    std::vector<WString> lines = TableLines({"face\tsize\tstyle\teffect"});
    for (const char* row : rows) lines.push_back(Utf8ToUtf16(row));
    text.LoadFonts(device, DejaVuFaces(), ParseFontTable(lines));
    EXPECT_TRUE(device.textures.empty());
}

}  // namespace

// Fonts made on first use and placed in the free rows of earlier pages, and fonts shared again
// after a device reset, draw the same quads from the same texels as fonts with pages of their
// own.
TEST(GlyphPagesTest, SharedPagesDrawExactlyWhatOwnAtlasesDraw) {
    RecordingRenderDevice device;
    GuiText text;
    LoadUnmadeFonts(text, device,
                    {"DejaVu Sans\t12\tregular\tnone", "DejaVu Sans\t20\tbold\tnone",
                     "DejaVu Sans\t9\tregular\tshadow"});
    const FontFaces faces = DejaVuFaces();
    const struct {
        int size;
        std::uint32_t flags;
    } own[] = {{12, 0}, {20, kFontBold}, {9, kFontShadow}};
    auto checkAgainstOwnAtlases = [&] {
        for (int i = 0; i < 3; ++i) {
            const Font& shared = *text.FontAt(i);
            EXPECT_EQ(shared.WaitingRows(), 0);
            Font alone(u"DejaVu Sans", own[i].size, own[i].flags);
            ASSERT_EQ(alone.CreateAtlas(device, faces), AtlasResult::Ok);
            ASSERT_TRUE(alone.RestoreDeviceObjects());
            EXPECT_EQ(shared.LineHeight(), alone.LineHeight());
            for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
                ASSERT_EQ(TexelsOf(device, shared, slot), TexelsOf(device, alone, slot))
                    << i << " " << slot;
                ASSERT_EQ(shared.Spacing(slot), alone.Spacing(slot));
            }
            device.ClearCalls();
            text.FontAt(i)->DrawText(3, 7, 0xFFFFFFFF, u"Keldmoor \u0416!");
            alone.DrawText(3, 7, 0xFFFFFFFF, u"Keldmoor \u0416!");
            const auto calls = device.CallsOf(RecordedCallKind::DrawTriangles);
            ASSERT_EQ(calls.size(), 2u);
            ASSERT_EQ(calls[0]->vertices.size(), calls[1]->vertices.size());
            for (std::size_t v = 0; v < calls[0]->vertices.size(); ++v) {
                EXPECT_EQ(calls[0]->vertices[v].x, calls[1]->vertices[v].x);
                EXPECT_EQ(calls[0]->vertices[v].y, calls[1]->vertices[v].y);
            }
        }
    };
    checkAgainstOwnAtlases();
    text.ReleaseDeviceObjects();
    EXPECT_TRUE(device.textures.empty());
    text.RestoreDeviceObjects();
    ASSERT_EQ(device.textures.size(), 1u);  // the three made fonts planned onto one page
    checkAgainstOwnAtlases();
}

// Fonts are made when a text first asks for them, and only then: a font made later goes into
// the free rows below an earlier font's glyphs when they hold it, else onto a page of its own,
// and draws the same texels either way.
TEST(GlyphPagesTest, FontsAreMadeOnFirstUseIntoTheFreeRowsOfEarlierPages) {
    RecordingRenderDevice device;
    GuiText text;
    LoadUnmadeFonts(text, device,
                    {"DejaVu Sans\t14\tbold\tnone", "DejaVu Sans\t10\tregular\tnone",
                     "DejaVu Sans\t12\tregular\tnone"});
    const Font* first = text.FontAt(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(device.textures.size(), 1u);
    const int firstRows = first->Page()->usedRows();

    const Font* small = text.FontAt(1);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(device.textures.size(), 1u);
    EXPECT_EQ(small->Atlas(), first->Atlas());
    EXPECT_EQ(small->TexCoords(kFirstGlyphSlot).top * float(first->AtlasHeight()),
              float(firstRows));
    const Font* large = text.FontAt(2);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(device.textures.size(), 2u);
    EXPECT_NE(large->Atlas(), first->Atlas());

    const FontFaces faces = DejaVuFaces();
    Font alone(u"DejaVu Sans", 10, 0);
    ASSERT_EQ(alone.CreateAtlas(device, faces), AtlasResult::Ok);
    for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot)
        ASSERT_EQ(TexelsOf(device, *small, slot), TexelsOf(device, alone, slot)) << slot;

    // Asking again makes nothing.
    device.ClearCalls();
    for (int i = 0; i < 3; ++i) text.FontAt(i)->MeasureText(u"Keldmoor");
    EXPECT_EQ(text.FontAt(1), small);
    EXPECT_TRUE(device.calls.empty());
}
