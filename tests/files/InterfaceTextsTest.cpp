/*
 * Checks how the rows of text\interface.txt become texts looked up by key, and what is given when
 * a row or the whole file is missing. An InterfaceTexts object must load the table before it is
 * asked, while ReadWindowTitle and ReadErrorBoxTexts need no such object. The two ways differ on a
 * repeated key: GetInterfaceText takes the first row, the error box the last.
 */
#include "files/InterfaceTexts.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

class InterfaceTextsTest : public DataFolderTest {
protected:
    // The text must bring its own header line, as the first row never becomes a record.
    void WriteInterface(std::string_view utf8) {
        WriteArchive("text", {{"text\\interface.txt", TextFile(utf8)}});
    }
};

TEST_F(InterfaceTextsTest, LookupsTakeTheFirstRowOfAKeyAndFallBackWhenMissing) {
    WriteInterface(
        "key\ttext\toverride\n"
        "title\tKeldmoor\n"
        "Pause\t\"Paused \"\"for now\"\"\"\t0\n"
        "pause\tsecond\n"
        "map1\tMap\tKarte\n"
        "\n"
        "after\tnot loaded\n");
    InterfaceTexts texts;
    texts.LoadInterfaceTexts();
    // Seven lines give four records: the header is skipped, and the blank line ends the table
    // before "after".
    ASSERT_EQ(texts.records().size(), 4u);
    FixedWString<256> text;
    EXPECT_TRUE(texts.GetInterfaceText(u"PAUSE", text));
    // The outer quotes are dropped and each doubled quote becomes one. The "0" in the override
    // column means no override, while "Karte" below replaces "Map".
    EXPECT_EQ(text.view(), u"Paused \"for now\"");
    EXPECT_TRUE(texts.GetInterfaceText(u"map1", text));
    EXPECT_EQ(text.view(), u"Karte");
    EXPECT_FALSE(texts.GetInterfaceText(u"after", text));
    EXPECT_EQ(text.view(), kInterfaceTextNotFound);
    EXPECT_EQ(ReadWindowTitle().view(), u"Keldmoor");
}

TEST_F(InterfaceTextsTest, KeysAndTextsKeepToTheirRecordWidths) {
    WriteInterface("header\n" + std::string(40, 'k') + "\t" + std::string(300, 't') + "\n");
    InterfaceTexts texts;
    texts.LoadInterfaceTexts();
    ASSERT_EQ(texts.records().size(), 1u);
    // Overlong fields are cut and the row is kept: 40 characters become 31, and 300 become 255.
    EXPECT_EQ(texts.records()[0].key.size(), 31u);
    EXPECT_EQ(texts.records()[0].text.size(), 255u);
}

TEST_F(InterfaceTextsTest, ErrorBoxTextsTakeTheLaterRowAndKeepTheirFallbacks) {
    WriteInterface(
        "key\ttext\n"
        "error1\tFirst caption\n"
        "error2\tAlready running\n"
        "error1\tLater caption\n");
    const ErrorBoxTexts both = ReadErrorBoxTexts(u"ERROR1", u"error2");
    EXPECT_EQ(both.caption.view(), u"Later caption");
    EXPECT_EQ(both.text.view(), u"Already running");
    // Each text falls back by itself, so a missing message leaves the caption as found.
    const ErrorBoxTexts textMissing = ReadErrorBoxTexts(u"error1", u"error5");
    EXPECT_EQ(textMissing.caption.view(), u"Later caption");
    EXPECT_EQ(textMissing.text.view(), u"Invalid error message");
}

TEST_F(InterfaceTextsTest, AMissingFileIsAnEmptyTable) {
    InterfaceTexts texts;
    texts.LoadInterfaceTexts();
    EXPECT_TRUE(texts.records().empty());
    // Starts with an old value to show that a failed lookup overwrites it with the fallback.
    FixedWString<256> text{u"old"};
    EXPECT_FALSE(texts.GetInterfaceText(u"title", text));
    EXPECT_EQ(text.view(), kInterfaceTextNotFound);
    EXPECT_TRUE(ReadWindowTitle().empty());
    const ErrorBoxTexts box = ReadErrorBoxTexts(u"error1", u"error2");
    EXPECT_EQ(box.caption.view(), u"Error");
    EXPECT_EQ(box.text.view(), u"Invalid error message");
}

}  // namespace
}  // namespace files_test
