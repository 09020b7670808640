/*
 * Checks the tokenizer, quoting, splitting, number and case-folding helpers against literal inputs
 * and expected results. The tokenizer tests go through a small helper that drains one cursor,
 * while a separate test interleaves two. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "files/NoCase.h"
#include "files/TextHelpers.h"
#include "files/Tokenizer.h"

namespace {

// Copies each token into an owned string until NextToken returns nothing, so that a whole text can
// be compared with a list at once.
std::vector<WString> Tokens(WStringView text, WStringView separators = kTableSeparators) {
    std::vector<WString> tokens;
    TokenCursor cursor(text);
    while (const auto token = NextToken(cursor, separators)) tokens.emplace_back(*token);
    return tokens;
}

TEST(TokenizerTest, RunsOfSeparatorsCountAsOneSoEmptyColumnsVanish) {
    using List = std::vector<WString>;
    EXPECT_EQ(Tokens(u"key\tvalue\toverride"), (List{u"key", u"value", u"override"}));
    EXPECT_EQ(Tokens(u"key\t\toverride\n"), (List{u"key", u"override"}));
    EXPECT_EQ(Tokens(u"\t\tkey\t\n\t"), (List{u"key"}));
    EXPECT_EQ(Tokens(u""), List{});
    EXPECT_EQ(Tokens(u"\t\n"), List{});
    // The length 7 is given because a view built from the bare literal would already stop at the
    // zero, and the tokenizer would not be tested.
    EXPECT_EQ(Tokens(WStringView(u"a\tb\0c\td", 7)), (List{u"a", u"b"}));  // ends at a zero unit
    EXPECT_EQ(Tokens(u"fade out, scene map", u", "), (List{u"fade", u"out", u"scene", u"map"}));
}

// The calls alternate, so a position kept outside the cursors, as strtok keeps its own, would mix
// the two texts.
TEST(TokenizerTest, TwoCursorsDoNotDisturbEachOther) {
    TokenCursor a(u"a1\ta2"), b(u"b1\tb2");
    EXPECT_EQ(*NextToken(a, kTableSeparators), u"a1");
    EXPECT_EQ(*NextToken(b, kTableSeparators), u"b1");
    EXPECT_EQ(*NextToken(a, kTableSeparators), u"a2");
    EXPECT_EQ(*NextToken(b, kTableSeparators), u"b2");
    EXPECT_FALSE(NextToken(a, kTableSeparators));
}

TEST(TextHelpersTest, UnquoteRemovesEnclosingQuotesAndUndoublesInnerOnes) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"plain", u"plain"},
        {u"\"quoted\"", u"quoted"},
        {u"\"say \"\"hi\"\"\"", u"say \"hi\""},
        {u"\"\"", u""},
        {u"\"", u"\""},  // one quote does not enclose anything
        {u"\"open", u"\"open"},
        {u"in \"\"side", u"in \"\"side"},  // not enclosed: taken as it stands
        {u"\"a\"b\"", u"a\"b"},            // a single inner quote stays
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Unquote(in), out) << Utf16ToUtf8(in);
}

TEST(TextHelpersTest, SplitFieldsFillsFourAndGathersTheRestIntoTheFifth) {
    WString f1 = u"old", f2 = u"old", f3 = u"old", f4 = u"old", f5 = u"old";
    // The fifth output collects e, f and g with their separators dropped, hence "efg".
    SplitFields(u"a b  c d e f g", u" ", &f1, &f2, &f3, &f4, &f5);
    EXPECT_EQ((std::vector<WString>{f1, f2, f3, f4, f5}),
              (std::vector<WString>{u"a", u"b", u"c", u"d", u"efg"}));

    // Outputs without a field are emptied, so nothing of the earlier c, d and efg survives.
    SplitFields(u"a b", u" ", &f1, &f2, &f3, &f4, &f5);
    EXPECT_EQ((std::vector<WString>{f1, f2, f3, f4, f5}),
              (std::vector<WString>{u"a", u"b", u"", u"", u""}));

    // The null second output ends the filling after "a", yet f3 still loses "kept": it is emptied
    // even though it lies beyond the stop.
    f3 = u"kept";
    SplitFields(u"a b c d", u" ", &f1, nullptr, &f3, nullptr,
                nullptr);  // stops at the first absent output
    EXPECT_EQ(f1, u"a");
    EXPECT_EQ(f3, u"");

    // The 254 x's and the space make up the 255 units, so "tail" begins one unit too late and f2
    // comes out empty.
    const WString longLine = WString(254, u'x') + u" tail";  // only the first 255 units count
    SplitFields(longLine, u" ", &f1, &f2, nullptr, nullptr, nullptr);
    EXPECT_EQ(f1.size(), 254u);
    EXPECT_EQ(f2, u"");
}

TEST(TextHelpersTest, FileNamePartAndTextToFloat) {
    EXPECT_EQ(FileNamePart(u"scenes\\sidebar\\skip.jpg"), u"skip.jpg");
    EXPECT_EQ(FileNamePart(u"skip.jpg"), u"skip.jpg");
    EXPECT_EQ(FileNamePart(u"folder\\"), u"");
    const std::pair<const char16_t*, double> numbers[] = {
        {u"1.5", 1.5}, {u"  -2.25x", -2.25}, {u"3e2", 300},   {u"abc", 0}, {u"", 0},
        {u".5", 0.5},  {u"7\u00e9", 7},      {u"\u00e97", 0}, {u"NaN", 0}, {u"-nan(1)", 0},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(TextToFloat(text), value) << Utf16ToUtf8(text);
    // Reading the 9 after the 31 zeros would give 9 instead of 0.
    EXPECT_DOUBLE_EQ(TextToFloat(WString(31, u'0') + u"9"), 0);  // the 32nd unit is not read
}

TEST(NoCaseTest, OnlyAsciiLettersAreFolded) {
    EXPECT_TRUE(ContainsNoCase(u"Scenes\\MainMenu", u"mainmenu"));
    EXPECT_TRUE(ContainsNoCase(u"anything", u""));
    EXPECT_FALSE(ContainsNoCase(u"\u00c9t\u00e9", u"\u00e9t\u00e9"));  // É is not é
    EXPECT_TRUE(EqualsNoCase(u"TITLE", u"title"));
    EXPECT_FALSE(EqualsNoCase(u"title", u"titles"));
    // These two differ only by 0x20, just as "A" and "a" do, so folding by that bit without a
    // letter check would make them equal.
    EXPECT_FALSE(EqualsNoCase(u"[", u"{"));  // neighbours of the letters are not letters
    EXPECT_TRUE(StartsWithNoCase(u"Text\\a", u"tEXT"));
    EXPECT_FALSE(StartsWithNoCase(u"te", u"text"));
    EXPECT_EQ(CompareNoCase(u"abc", u"ABD"), std::strong_ordering::less);
    EXPECT_EQ(CompareNoCase(u"ABC", u"abc"), std::strong_ordering::equal);
    EXPECT_EQ(CompareNoCase(u"abc", u"ab"), std::strong_ordering::greater);
}

}  // namespace
