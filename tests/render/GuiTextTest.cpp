// Drawing at a point with shadows and outlines, drawing in rectangles, wrapping and measuring.
#include "platform/Trace.h"
#include "render/GlyphSlots.h"
#include "support/RenderTestSupport.h"

namespace {

// Checks GuiText through a device that records draw calls instead of showing them. The fixture
// loads three fonts of one face, size and style that differ only in effect, and the constants are
// their indexes in the order of the table. A test draws text, reads the recorded vertices back as
// one entry per string drawn, and compares positions, colours and glyph counts with values worked
// out from the font's own metrics. The record keeps growing, so tests that loop over cases clear
// it before each one.
constexpr int kPlain = 0, kShadow = 1, kOutline = 2;

class GuiTextTest : public ::testing::Test {
protected:
    // Rows of the table are addressed by position, so reordering them changes what the constants
    // and colour numbers mean. Colour rows run alpha, red, green, blue: 200 10 20 30 is expected
    // later as 0xC80A141E.
    void SetUp() override {
        const std::vector<WString> lines = TableLines({
            "face\tsize\tstyle\teffect", "DejaVu Sans\t12\tregular\tnone",
            "DejaVu Sans\t12\tregular\tshadow", "DejaVu Sans\t12\tregular\tstroke",
            "255\t255\t255\t255",  // colour 0: white
            "200\t10\t20\t30",     // colour 1: alpha 200
            "255\t0\t0\t0",        // colour 2: the shadow colour
        });
        text.LoadFonts(device, DejaVuFaces(), ParseFontTable(lines));
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(text.FontAt(kOutline), nullptr);
        // Drops whatever loading recorded, so that a test sees just its own calls.
        device.ClearCalls();
    }

    // Expected metrics come from the plain font, also for text drawn in the other two, which share
    // its face, size and style.
    const Font& font() const { return *text.FontAt(kPlain); }
    int Width(WStringView s) const { return font().MeasureText(s).width; }
    float LineHeight() const { return font().LineHeight(); }

    // The first vertex and the colour of every DrawTriangles call, one per string drawn.
    struct Draw {
        float x, y;
        Color color;
        std::size_t glyphs;
    };
    // Each glyph is two triangles, six vertices, so a call of 60 vertices counts as 10 glyphs. The
    // position is a corner of the first glyph's quad rather than the point passed to the draw,
    // which is why the tests add the first letter's spacing to x. Every recorded call must have at
    // least one vertex.
    std::vector<Draw> Draws() const {
        std::vector<Draw> draws;
        for (const RecordedCall* call : device.CallsOf(RecordedCallKind::DrawTriangles)) {
            draws.push_back({call->vertices[0].x, call->vertices[0].y, call->vertices[0].color,
                             call->vertices.size() / 6});
        }
        return draws;
    }

    // Declared before the text that is loaded on it: members are destroyed in reverse order, so
    // the device outlives the text.
    RecordingRenderDevice device;
    GuiText text;
};

}  // namespace

TEST_F(GuiTextTest, ShadowsAndOutlinesOnlyAtFullAlphaAndTheSmallerAlphaWins) {
    const float inkLeft = 100.0f + font().Spacing('H').a;
    struct Case {
        int font, colour, alpha;
        std::vector<std::pair<float, float>> offsets;  // of each draw, the text's own last
        std::vector<std::uint32_t> colours;
    };
    // The effect copies come first and the text last, so that the text lies on top of them. Below
    // full alpha a single draw remains, and alpha 0 still makes that one draw. Colour 1 shows the
    // smaller alpha winning: 128 against 200 gives 0x80, while 220 against 200 gives 0xC8.
    const Case cases[] = {
        {kShadow,
         0,
         255,
         {{1, 0}, {0, 1}, {1, 1}, {0, 0}},
         {0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF}},
        {kOutline,
         0,
         255,
         {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, 0}},
         {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF}},
        {kShadow, 0, 128, {{0, 0}}, {0x80FFFFFF}},
        {kOutline, 0, 0, {{0, 0}}, {0x00FFFFFF}},
        {kPlain, 1, 128, {{0, 0}}, {0x800A141E}},
        {kPlain, 1, 220, {{0, 0}}, {0xC80A141E}},  // the colour's own 200 is smaller
        {kPlain, 1, 255, {{0, 0}}, {0xC80A141E}},
    };
    for (const Case& k : cases) {
        device.ClearCalls();
        text.DrawTextAt(k.font, 100, 40, k.colour, u"H", k.alpha);
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(draws.size(), k.offsets.size()) << k.font << " " << k.alpha;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            EXPECT_FLOAT_EQ(draws[i].x, inkLeft + k.offsets[i].first) << i;
            EXPECT_FLOAT_EQ(draws[i].y, 40 + k.offsets[i].second) << i;
            EXPECT_EQ(draws[i].color.ToArgb(), k.colours[i])
                << k.font << " " << k.alpha << " " << i;
        }
    }
}

// Font 7 is past the end, -1 before the start, and colour 3 is the first index after the three
// loaded. Each is ignored quietly: no draw call, zero lines, an empty extent or colour 0.
TEST_F(GuiTextTest, UnknownFontsAndColoursDrawNothing) {
    text.DrawTextAt(7, 0, 0, 0, u"H", 255);
    text.DrawTextAt(-1, 0, 0, 0, u"H", 255);
    text.DrawTextAt(0, 0, 0, 7, u"H", 255);
    EXPECT_EQ(text.DrawTextInRect(11, {0, 0, 100, 100}, 0, u"H", 255, 5), 0);
    EXPECT_TRUE(device.CallsOf(RecordedCallKind::DrawTriangles).empty());
    EXPECT_EQ(text.MeasureTextIn(9, u"H"), TextExtent());
    EXPECT_EQ(text.Colour(3), 0u);
}

TEST_F(GuiTextTest, TextThatFitsIsOneLinePlacedByTheFlags) {
    const WString hello = u"Hello there";
    const int w = Width(hello);
    const int h = int(LineHeight());
    const TextRect rect{10, 20, 410, 220};
    struct Case {
        std::uint32_t flags;
        int x, y;
    };
    // Bits 1 and 2 place the line across (centre, right), bits 4 and 8 down (centre, bottom). With
    // both bits of a pair set the larger wins: 3 ends at the right edge as 2 does, and 12 sits at
    // the bottom as 8 does.
    for (const Case& k :
         {Case{0, 10, 20}, Case{1, 10 + (400 - w) / 2, 20}, Case{2, 410 - w, 20},
          Case{3, 410 - w, 20}, Case{4, 10, 20 + (200 - h) / 2}, Case{8, 10, 220 - h},
          Case{12, 10, 220 - h}, Case{5, 10 + (400 - w) / 2, 20 + (200 - h) / 2}}) {
        device.ClearCalls();
        EXPECT_EQ(text.DrawTextInRect(kPlain, rect, 0, hello, 255, k.flags), 1);
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0].x, float(k.x + font().Spacing('H').a)) << k.flags;
        EXPECT_FLOAT_EQ(draws[0].y, float(k.y)) << k.flags;
        EXPECT_EQ(draws[0].glyphs, 10u);  // one line, spaces and all
    }
}

TEST_F(GuiTextTest, WrapsAtSpacesWithAnOverlongWordOnItsOwnLine) {
    struct Case {
        const char16_t* text;
        int width;  // of the rectangle
        std::vector<WString> lines;
    };
    const int aaaBbb = Width(u"aaa bbb");
    const int longWord = Width(u"verylongword");
    // A rectangle exactly as wide as "aaa bbb" must still hold it on one line. A word wider than
    // the rectangle is neither split nor dropped, but stands alone and runs over the edge.
    const Case cases[] = {
        {u"aaa bbb ccc", aaaBbb, {u"aaa bbb", u"ccc"}},
        {u"aaa   bbb  ccc", aaaBbb, {u"aaa bbb", u"ccc"}},  // runs of spaces are one
        {u"aaa bbb c", aaaBbb, {u"aaa bbb", u"c"}},         // a last single character
        {u"a verylongword b", longWord - 5, {u"a", u"verylongword", u"b"}},
        {u"verylongword b", longWord - 5, {u"verylongword", u"b"}},
    };
    for (const Case& k : cases) {
        device.ClearCalls();
        const TextRect rect{50, 100, 50 + k.width, 400};
        const int drawn = text.DrawTextInRect(kPlain, rect, 0, k.text, 255, 0);
        ASSERT_EQ(drawn, int(k.lines.size())) << Utf16ToUtf8(k.text);
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(draws.size(), k.lines.size());
        int widest = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            std::size_t glyphs = 0;
            // Spaces take up width but produce no quads.
            for (char16_t c : k.lines[i]) glyphs += c != u' ';
            EXPECT_EQ(draws[i].glyphs, glyphs) << Utf16ToUtf8(k.lines[i]);
            EXPECT_FLOAT_EQ(draws[i].x, float(50 + font().Spacing(k.lines[i][0]).a));
            // Lines step by the line height cut to whole pixels.
            EXPECT_FLOAT_EQ(draws[i].y, float(100 + int(LineHeight()) * int(i)));
            widest = std::max(widest, Width(k.lines[i]));
        }
        const WrappedText measured = text.MeasureWrapped(kPlain, rect, k.text, 0);
        // The height is cut only after multiplying, unlike the step between lines: at a line
        // height of 14.5, two lines would start 14 apart yet measure 29.
        EXPECT_EQ(measured, (WrappedText{drawn, widest, int(LineHeight() * drawn)}));
    }
}

TEST_F(GuiTextTest, WrappedLinesAreAlignedEachAndTheBlockAsAWhole) {
    const WString words = u"aaa bbb ccc";
    const int w = Width(u"aaa bbb");
    // The 20 spare pixels are too few for another word, so the text still wraps, but they make
    // right alignment differ from left.
    const TextRect rect{0, 0, w + 20, 300};
    ASSERT_EQ(text.DrawTextInRect(kPlain, rect, 0, words, 255, kTextRight | kTextCentreY), 2);
    const std::vector<Draw> draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    const int block = int(LineHeight() * 2);
    EXPECT_FLOAT_EQ(draws[0].x, float(rect.right - w + font().Spacing('a').a));
    EXPECT_FLOAT_EQ(draws[1].x, float(rect.right - Width(u"ccc") + font().Spacing('c').a));
    // The height of both lines together is centred, not each line by itself.
    EXPECT_FLOAT_EQ(draws[0].y, float((300 - block) / 2));
}

TEST_F(GuiTextTest, TightLinesTakeSevenTenthsOfALineEach) {
    // Short letters only: their ink leaves room at seven tenths (tall ones need more, below).
    const WString words = u"aaa ccc eee";
    const TextRect rect{0, 10, Width(u"aaa") + 2, 500};
    ASSERT_EQ(text.DrawTextInRect(kPlain, rect, 0, words, 255, kTextTight), 3);
    const std::vector<Draw> draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    const float line = LineHeight();
    const int second = int(10 + line * 0.7f);
    // Each start is cut to whole pixels before the next step is added. At a line height of 15 the
    // lines would start at 10, 20 and 30, where adding 10.5 twice without cutting would give 31.
    const int third = int(second + line * 0.7f);
    EXPECT_FLOAT_EQ(draws[1].y, float(second));
    EXPECT_FLOAT_EQ(draws[2].y, float(third));
    const WrappedText measured = text.MeasureWrapped(kPlain, rect, words, kTextTight);
    EXPECT_EQ(measured.lines, 3);
    // The small addition keeps a product that float rounding leaves just under a whole number from
    // being cut one pixel short.
    EXPECT_EQ(measured.height, int(line * 2.4f + 0.001f));  // 1 + 0.7 + 0.7 line heights
}

TEST_F(GuiTextTest, TightLinesKeepAClearRowBetweenOneLinesDrawnInkAndTheNext) {
    struct Case {
        const char16_t* upper;
        const char16_t* lower;
        std::uint32_t flags;
        bool moreThanSevenTenths;
    };
    const Case cases[] = {
        {u"ggg", u"HHH", kTextTight, true},   // descenders above capitals
        {u"Tde", u"Kld", kTextTight, true},   // tall letters above tall letters
        {u"aaa", u"ccc", kTextTight, false},  // short letters leave room
        {u"ggg", u"HHH", 0, false},           // untight lines are a whole line apart
    };
    const float line = LineHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.upper) << " flags " << c.flags);
        device.ClearCalls();
        const WString words = WString(c.upper) + u" " + c.lower;
        const TextRect rect{0, 10, std::max(Width(c.upper), Width(c.lower)) + 2, 500};
        ASSERT_EQ(text.DrawTextInRect(kPlain, rect, 0, words, 255, c.flags), 2);
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(draws.size(), 2u);
        const GlyphInk above = font().InkOf(c.upper), below = font().InkOf(c.lower);
        ASSERT_LT(below.top, below.bottom);
        // The drawn ink may reach one row past the atlas's; one more row stays clear.
        const float clear = float(above.bottom + 2 - below.top);
        // A tight step is seven tenths of a line unless the ink needs more. With a line height of
        // 15, upper ink ending at 14 and lower ink starting at 3, clear is 13, which beats 10.5.
        // The second line then starts at 23 and its ink at 26, past the 25 that the check below
        // demands.
        const float step = (c.flags & kTextTight) ? std::max(line * 0.7f, clear) : line;
        // Checks the case table against this font's real ink, so that a row cannot pass without
        // reaching the branch it is meant for.
        EXPECT_EQ(step > line * 0.7f && (c.flags & kTextTight), c.moreThanSevenTenths);
        EXPECT_FLOAT_EQ(draws[1].y, float(int(10 + step)));
        EXPECT_GT(draws[1].y + below.top, draws[0].y + above.bottom + 1);
        // The last line counts in full however tight the step before it.
        EXPECT_EQ(text.MeasureWrapped(kPlain, rect, words, c.flags).height, int(line + step));
    }
}

TEST_F(GuiTextTest, SymbolPassRedrawsOnlyTheSymbols) {
    const char16_t symbol = kSymbolSet[3];
    // Four visible glyphs, with the symbols second and fourth. The space adds no quad, so the last
    // symbol is all[3].
    const WString line = WString(u"A") + symbol + u"B " + kSymbolSet[0];
    ASSERT_EQ(text.DrawTextInRect(kPlain, {0, 0, 600, 100}, 0, line, 255, kTextSymbols), 1);
    const auto calls = device.CallsOf(RecordedCallKind::DrawTriangles);
    // The first call holds the whole line, the second the symbols alone.
    ASSERT_EQ(calls.size(), 2u);
    const std::vector<Quad> all = QuadsOf(*calls[0]);
    const std::vector<Quad> symbols = QuadsOf(*calls[1]);
    ASSERT_EQ(all.size(), 4u);
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_FLOAT_EQ(symbols[0].left, all[1].left);  // in place, over the first drawing
    EXPECT_FLOAT_EQ(symbols[0].u0, font().TexCoords(GlyphSlotOf(symbol)).left);
    EXPECT_FLOAT_EQ(symbols[1].left, all[3].left);
}

TEST_F(GuiTextTest, MeasureWrappedOfTextThatFits) {
    // The flags include both centring bits, yet the result is the size of the text itself, not of
    // the 500 by 50 rectangle.
    const WrappedText one = text.MeasureWrapped(kPlain, {0, 0, 500, 50}, u"a b c", 0x105);
    EXPECT_EQ(one, (WrappedText{1, Width(u"a b c"), int(LineHeight())}));
}

TEST_F(GuiTextTest, ReleaseAndRestoreKeepEveryFontDrawing) {
    text.ReleaseDeviceObjects();
    EXPECT_TRUE(device.textures.empty());
    // Drawing between release and restore must do nothing, not fail.
    text.DrawTextAt(kPlain, 0, 0, 0, u"A", 255);
    EXPECT_TRUE(device.CallsOf(RecordedCallKind::DrawTriangles).empty());
    text.RestoreDeviceObjects();
    EXPECT_EQ(device.textures.size(), 1u);  // the three fonts share one glyph page
    text.DrawTextAt(kPlain, 0, 0, 0, u"A", 255);
    // The record was not cleared since the release, so a count of one also confirms that the
    // earlier draw added nothing.
    EXPECT_EQ(device.CallsOf(RecordedCallKind::DrawTriangles).size(), 1u);
}

TEST_F(GuiTextTest, TheFirstTextShownWithoutItsKeyIsTracedOnce) {
    std::vector<std::u16string> traces;
    // The sink holds a reference to the local vector, so it has to be reset before the test
    // returns.
    SetTraceSink([&](WStringView line) { traces.emplace_back(line); });
    text.DrawTextAt(kPlain, 10, 10, 0, u"Hints: 3", 255);
    text.DrawTextInRect(kPlain, {0, 0, 300, 100}, 0, u"Interface Text Not Found", 255, 0);
    text.DrawTextAt(kPlain, 10, 10, 0, u"3 Interface Text Not Found", 255);  // every frame
    SetTraceSink({});
    EXPECT_EQ(traces,
              (std::vector<std::u16string>{u"shown without its key: Interface Text Not Found"}));
}
