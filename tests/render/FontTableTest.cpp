// Reading the font table: colour rows, font rows, and where reading stops.
#include "render/Font.h"
#include "render/FontTable.h"
#include "support/RenderTestSupport.h"

// Feeds lines of text to ParseFontTable and checks the fonts and packed colours it returns. The
// first line is a header and never becomes a row. In each later row the first column decides the
// kind: a number from 1 to 255 makes a colour, anything else a font face. The tests also cover
// what ends reading early and what is merely passed over.
TEST(FontTableTest, ReadsFontRowsWithTheirWordsAndColourRowsPacked) {
    const FontTable table = ParseFontTable(TableLines({
        "header line is skipped", "DejaVu Sans\t14\tBold Italic\tShadow", "255\t10\t20\t30",
        "DejaVu Serif\t9\tregular\tstroke",
        "Plain\t20",                  // missing columns count as empty
        "128\t300\t1\t2",             // each channel keeps its low byte
        "DejaVu Sans\t\t\t16\tbold",  // empty columns do not exist: size 16, style "bold"
    }));
    ASSERT_EQ(table.fonts.size(), 4u);
    EXPECT_EQ(table.fonts[0].faceName.view(), u"DejaVu Sans");
    EXPECT_EQ(table.fonts[0].size, 14);
    EXPECT_EQ(table.fonts[0].flags, std::uint32_t(kFontBold | kFontItalic | kFontShadow));
    // The style words set the flags: "stroke" turns on the outline, while "regular" adds nothing.
    EXPECT_EQ(table.fonts[1].flags, std::uint32_t(kFontOutline));
    EXPECT_EQ(table.fonts[2].faceName.view(), u"Plain");
    EXPECT_EQ(table.fonts[2].size, 20);
    EXPECT_EQ(table.fonts[2].flags, 0u);
    EXPECT_EQ(table.fonts[3].size, 16);
    EXPECT_EQ(table.fonts[3].flags, std::uint32_t(kFontBold));
    // The four columns become bytes from the highest down. 255, 10, 20, 30 pack to FF 0A 14 1E,
    // and 300 keeps 300 - 256 = 44, which is 2C.
    EXPECT_EQ(table.colours, (std::vector<std::uint32_t>{0xFF0A141E, 0x802C0102}));
}

TEST(FontTableTest, FirstColumnFromOneTo255MakesAColourRow) {
    struct Case {
        const char* row;
        bool colour;
    };
    // Only the number at the start of the column counts, so "12 Font" reads as 12 and makes a
    // colour, while "Font 12" stays a face name. 0, 256 and -5 fall outside the range and give
    // font rows.
    for (const Case& k :
         {Case{"1\t1\t2\t3", true}, Case{"255\t0\t0\t0", true}, Case{"0\t1\t2\t3", false},
          Case{"256\t1\t2\t3", false}, Case{"-5\t1\t2\t3", false}, Case{"12 Font\t1\t2\t3", true},
          Case{"Font 12\t1\t2\t3", false}}) {
        const FontTable table = ParseFontTable(TableLines({"h", k.row}));
        EXPECT_EQ(table.colours.size(), k.colour ? 1u : 0u) << k.row;
        EXPECT_EQ(table.fonts.size(), k.colour ? 0u : 1u) << k.row;
    }
}

TEST(FontTableTest, TheEighthColourRowEndsTheWholeTable) {
    std::vector<WString> lines = TableLines({"h", "DejaVu Sans\t10\tx\tx"});
    for (int i = 1; i <= 7; ++i) lines.push_back(Utf8ToUtf16(std::to_string(i) + "\t0\t0\t0"));
    lines.push_back(u"8\t0\t0\t0");
    lines.push_back(u"DejaVu Serif\t12\tx\tx");
    lines.push_back(u"9\t0\t0\t0");
    const FontTable table = ParseFontTable(lines);
    // Seven colours are kept. The eighth colour row stops reading altogether, so the font row
    // behind it is lost too and only the one before the colours remains.
    ASSERT_EQ(table.colours.size(), 7u);
    EXPECT_EQ(table.colours[6], 0x07000000u);
    EXPECT_EQ(table.fonts.size(), 1u);
}

TEST(FontTableTest, ShortLinesEndTheTableAndRowsAfterTheEleventhFontAreIgnored) {
    // The four characters of "abcd" are too short for a row and end the table, so Gamma is never
    // reached. The seven of the colour row further down are enough.
    const FontTable stopped = ParseFontTable(TableLines({"h", "Alpha\t10", "abcd", "Gamma\t10"}));
    ASSERT_EQ(stopped.fonts.size(), 1u);
    EXPECT_EQ(stopped.fonts[0].faceName.view(), u"Alpha");

    std::vector<WString> lines = {u"h"};
    for (int i = 0; i < 13; ++i) lines.push_back(Utf8ToUtf16("Face" + std::to_string(i) + "\t10"));
    lines.push_back(u"3\t4\t5\t6");
    const FontTable full = ParseFontTable(lines);
    ASSERT_EQ(full.fonts.size(), 11u);
    EXPECT_EQ(full.fonts[10].faceName.view(), u"Face10");
    // A full font list does not stop reading: Face11 and Face12 are dropped, but the colour row
    // after them is still taken.
    EXPECT_EQ(full.colours.size(), 1u);

    EXPECT_TRUE(ParseFontTable({}).fonts.empty());
    EXPECT_TRUE(ParseFontTable(TableLines({"only a header"})).fonts.empty());
}
