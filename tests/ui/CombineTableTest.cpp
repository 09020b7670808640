// The combining table: the built-in pairs, and a game's own table read from its text file.
#include <gtest/gtest.h>

#include "files/TextEncoding.h"
#include "files/TextFile.h"
#include "ui/CombineTable.h"

namespace {

// Looks up item pairs in the combining table and compares the scripts found, first with the
// built-in pairs and then with tables parsed from text. ReadTable encodes UTF-8 rows as a UTF-16
// text file in memory and skips its byte order mark before parsing, so no archive has to be
// written. ScriptFor turns each lookup into one string, which lets a hit and a miss be compared
// the same way.
CombineTable ReadTable(const std::string& utf8) {
    const std::vector<std::uint8_t> bytes = EncodeUtf16TextFile(Utf8ToUtf16(utf8));
    FileBuffer buffer = FileBuffer::Allocate(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    MemoryFile file(std::move(buffer));
    SkipByteOrderMark(file);
    return CombineTable::Read(file);
}

// A missing pair gives "-" and not "", so a row with an empty script could not pass for a miss.
std::string ScriptFor(const CombineTable& table, WStringView held, WStringView clicked) {
    const Combination* row = table.find(held, clicked);
    return row ? Utf16ToUtf8(row->script) : "-";
}

TEST(CombineTable, BuiltInPairsMatchInEitherOrderIgnoringCase) {
    const CombineTable table = CombineTable::BuiltIn();
    EXPECT_EQ(table.rows().size(), 8u);
    const std::string shard = "use geode, use hammer, tag item_shard, sounda shard, cluebox shard";
    EXPECT_EQ(ScriptFor(table, u"hammer", u"geode"), shard);
    EXPECT_EQ(ScriptFor(table, u"Geode", u"HAMMER"), shard);
    EXPECT_EQ(ScriptFor(table, u"slate", u"cottonwine"),
              "use cottonwine, use slate, tag node10_puzzlestate +1, tag item_slatewine, cluebox "
              "slatewine noadd, update");
    EXPECT_EQ(ScriptFor(table, u"hammer", u"knife"), "-");
    // The hammer does occur in a row, so this shows that one matching name is not enough: the
    // other has to match as well.
    EXPECT_EQ(ScriptFor(table, u"hammer", u"hammer"), "-");
    const Combination* ink = table.find(u"cork", u"inkwell");
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(Utf16ToUtf8(ink->condition), "tag node6_puzzlestate 2");
    EXPECT_EQ(Utf16ToUtf8(ink->otherwise),
              "sounda squeak, storybox garden_birdcall, tag node6_birdcall");
}

TEST(CombineTable, AGameTableReplacesTheBuiltInPairs) {
    const CombineTable table = ReadTable(
        "first\tsecond\tscript\tcondition\totherwise\r\n"
        "lamp\toil\tuse lamp, use oil, tag item_litlamp, cluebox litlamp\r\n"
        "key\tchest\t\"use key, storybox chest_open\"\ttag chest_found\tstorybox chest_where\r\n"
        "rope\t\thook\r\n"  // an empty column moves the script left: two columns
        "only\tone\r\n"     // too few columns
        "averyveryveryverylongitemnamethatcannotfit\tknife\tx\r\n"  // no entry holds that name
        "geode\thammer\tfirst, row\r\n"
        "hammer\tgeode\tsecond, row\r\n"
        "\r\n"
        "after\tthe\tend\r\n");
    // Of the eight filled lines under the header four stay: lamp, key, and both geode and hammer
    // rows. The three malformed ones are skipped without ending the table.
    ASSERT_EQ(table.rows().size(), 4u);
    EXPECT_EQ(ScriptFor(table, u"oil", u"lamp"),
              "use lamp, use oil, tag item_litlamp, cluebox litlamp");
    const Combination* chest = table.find(u"key", u"chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(Utf16ToUtf8(chest->script), "use key, storybox chest_open") << "quotes removed";
    EXPECT_EQ(Utf16ToUtf8(chest->condition), "tag chest_found");
    EXPECT_EQ(Utf16ToUtf8(chest->otherwise), "storybox chest_where");
    EXPECT_EQ(ScriptFor(table, u"rope", u"hook"), "-");
    // The later row has the names in exactly this order, yet the earlier one matches reversed and
    // is found first.
    EXPECT_EQ(ScriptFor(table, u"hammer", u"geode"), "first, row") << "the first matching row wins";
    EXPECT_EQ(ScriptFor(table, u"after", u"the"), "-") << "a blank line ends the table";
    EXPECT_EQ(ScriptFor(table, u"spearhead", u"file"), "-")
        << "nothing of the built-in table is left";
}

TEST(CombineTable, AGameWithoutItsOwnTableKeepsTheBuiltInOne) {
    const CombineTable table = CombineTable::ForGame();  // no archives at all
    EXPECT_EQ(table.rows().size(), CombineTable::BuiltIn().rows().size());
    // Read has no fallback: an empty file or a lone header gives no rows. Keeping the built-in
    // pairs is up to ForGame.
    EXPECT_TRUE(ReadTable("").rows().empty());
    EXPECT_TRUE(ReadTable("header only\r\n").rows().empty());
}

}  // namespace
