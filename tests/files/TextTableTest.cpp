/*
 * Checks the reading of UTF-16 text files line by line and of the tab-separated tables built on
 * them. Each fixture test first writes an archive and then opens its files by their archive path.
 * A row is a key followed by pairs of value and override, and the row parser settles which of the
 * two counts. Reading a whole table and looking up one key treat headers and short lines
 * differently, so the same file can give different rows through each.
 */
#include "files/TextFile.h"
#include "files/TextTable.h"
#include "platform/Trace.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

using TextFileTest = DataFolderTest;
using TextTableTest = DataFolderTest;

TEST_F(TextFileTest, LinesLoseTheirLineEndAndAMissingMarkOnlyTraces) {
    std::vector<std::uint8_t> noMark = TextFile("xfirst\r\nsecond\n");
    // Removes the two bytes of the byte-order mark. The reader drops the first unit whatever it
    // is, so the extra x is lost and "first" comes out whole.
    noMark.erase(noMark.begin(), noMark.begin() + 2);
    WriteArchive("text", {{"text\\marked.txt", TextFile("one\r\ntwo\n\r\nthree")},
                          {"text\\plain.txt", noMark}});
    std::vector<std::string> traces;
    SetTraceSink([&](WStringView line) { traces.push_back(Utf16ToUtf8(line)); });

    auto marked = OpenTextFile(u"text\\marked.txt");
    ASSERT_NE(marked, nullptr);
    std::vector<std::string> lines;
    // A blank line is a present but empty string; only a missing result means the end of the file.
    while (const auto line = ReadTextLine(*marked, kShortLineCapacity))
        lines.push_back(Utf16ToUtf8(*line));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_TRUE(traces.empty());

    auto plain = OpenTextFile(u"text\\plain.txt");
    ASSERT_NE(plain, nullptr);  // read anyway, its first unit lost
    char16_t line[8];
    ASSERT_EQ(ReadTextLine(line, 8, *plain), line);
    EXPECT_EQ(WString(line), u"first");
    ASSERT_NE(ReadTextLine(line, 8, *plain), nullptr);
    EXPECT_EQ(WString(line), u"second");
    EXPECT_EQ(ReadTextLine(line, 8, *plain), nullptr);
    EXPECT_EQ(traces, (std::vector<std::string>{"ERROR - Non-Unicode file (text\\plain.txt)"}));
    // The sink holds a reference to the local list, so it must be replaced before the list goes
    // out of scope.
    SetTraceSink({});

    EXPECT_EQ(OpenTextFile(u"text\\missing.txt"), nullptr);
}

TEST_F(TextFileTest, ALineEndsAtItsFirstZeroUnit) {
    // The length of 10 carries the embedded zero into the file. The units after it, "cd", are
    // dropped, but the reader still moves past their line feed, so the next call starts at "next".
    WriteArchive("text", {{"text\\zero.txt", EncodeUtf16TextFile(WString(u"ab\0cd\nnext", 10))}});
    auto file = OpenTextFile(u"text\\zero.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(*ReadTextLine(*file, 16), u"ab");
    EXPECT_EQ(*ReadTextLine(*file, 16), u"next");
}

// The length is tested before the quotes are removed: two quotes are two characters, so they
// replace the value with empty text, while a lone x does not. Because empty columns vanish, key,
// empty, o1, v2 is read as value o1 with override v2.
TEST(TableRowTest, OverridesReplaceValuesOnlyWhenLongerThanOneCharacterAndNotZero) {
    struct Case {
        const char16_t* row;
        std::vector<WString> values;
    } cases[] = {
        {u"k\tvalue", {u"value"}},
        {u"k\tvalue\t0", {u"value"}},
        {u"k\tvalue\tx", {u"value"}},
        {u"k\tvalue\txy", {u"xy"}},
        {u"k\t\"quoted \"\"v\"\"\"\t0", {u"quoted \"v\""}},
        {u"k\tvalue\t\"\"", {u""}},  // an override of two quotes is an empty text
        {u"k\tv1\to1\tv2\t0", {u"o1", u"v2"}},
        {u"k\t\toverride", {u"override"}},  // the empty value column vanishes
        {u"k\t\to1\tv2", {u"v2"}},          // and every later column moves one place left
        {u"k", {}},
        {u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTableRow(c.row).values, c.values) << Utf16ToUtf8(c.row);
    EXPECT_EQ(ParseTableRow(u"\tkey\tv").key, u"key");
}

// A line under five units ends the table, and the rows after it are not read. "ab", a tab and "c"
// make four and stop it; "ab", a tab and "cd" make five and are kept. The blank line before gamma
// ends the first table in the same way.
TEST_F(TextTableTest, AWholeTableSkipsItsHeaderAndEndsAtTheFirstShortLine) {
    WriteArchive("text", {{"text\\t.txt", TextFile("key\ttext\nalpha\tA\nbeta\tB\n\ngamma\tC\n")},
                          {"text\\short.txt", TextFile("header\nalpha\tA\nab\tc\nbeta\tB\n")},
                          {"text\\five.txt", TextFile("header\nab\tcd\n")}});
    auto keys = [](const std::vector<TableRow>& rows) {
        std::vector<WString> out;
        for (const TableRow& row : rows) out.push_back(row.key);
        return out;
    };
    EXPECT_EQ(keys(ReadWholeTable(u"text\\t.txt", kShortLineCapacity)),
              (std::vector<WString>{u"alpha", u"beta"}));
    EXPECT_EQ(keys(ReadWholeTable(u"text\\short.txt", kShortLineCapacity)),
              (std::vector<WString>{u"alpha"}));
    EXPECT_EQ(keys(ReadWholeTable(u"text\\five.txt", kShortLineCapacity)),
              (std::vector<WString>{u"ab"}));
    EXPECT_TRUE(ReadWholeTable(u"text\\missing.txt", kShortLineCapacity).empty());
}

// The lookup neither skips the header nor stops at short lines, so asking for KEY returns the
// header row itself. Keys match without regard to case, hence Key2 wins over the later key2
// although the latter is spelled exactly as asked.
TEST_F(TextTableTest, AOneKeyLookupScansEveryLineHeaderIncluded) {
    WriteArchive("text",
                 {{"text\\items.txt",
                   TextFile("key\tname\t0\nab\tshort row\n\nKey2\tfirst\nkey2\tsecond\n")}});
    const auto header = LookUpTableRow(u"text\\items.txt", u"KEY", kLongLineCapacity);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->values, std::vector<WString>{u"name"});
    const struct {
        const char16_t* key;
        const char16_t* value;
    } cases[] = {{u"ab", u"short row"},
                 {u"key2", u"first"}};  // past the blank line; the first match wins
    for (const auto& c : cases) {
        const auto row = LookUpTableRow(u"text\\items.txt", c.key, kLongLineCapacity);
        ASSERT_TRUE(row) << Utf16ToUtf8(c.key);
        EXPECT_EQ(row->values.at(0), c.value);
    }
    EXPECT_FALSE(LookUpTableRow(u"text\\items.txt", u"none", kLongLineCapacity));
    EXPECT_FALSE(LookUpTableRow(u"text\\missing.txt", u"key", kLongLineCapacity));
}

}  // namespace
}  // namespace files_test
