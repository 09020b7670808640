// Archives come from outside: whatever their directory claims, reading them never crashes, never
// reads outside the file and never allocates more than the file could hold.
#include "files/ArchiveDirectory.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

using DamagedArchiveTest = DataFolderTest;

// Where the data begins in an archive of three entries. Tests with fewer entries subtract 520
// bytes, the size of one entry, for each one left out.
constexpr std::uint32_t kDataStart = archive_format::kHeaderSize + 3 * archive_format::kEntrySize;

TEST_F(DamagedArchiveTest, AnEntryCountLargerThanTheFileKeepsTheEntriesItHolds) {
    const std::uint32_t start = archive_format::kHeaderSize + archive_format::kEntrySize;
    // The declared count is over four billion, while the file has room for one entry and two bytes
    // of data. The number of entries must come from the file's size and not from the count.
    WriteRawArchive("text", RawArchive(0xFFFFFFFF, {{u"text\\a.txt", start, 2}}, Bytes("ok")));
    EXPECT_EQ(ReadText(u"text\\a.txt"), "ok");
    EXPECT_EQ(manager_->ArchiveOf(u"text\\a.txt")->entries().size(), 1u);
}

TEST_F(DamagedArchiveTest, EntriesWhoseDataLeavesTheFileAreNotFound) {
    const std::vector<std::uint8_t> data = Bytes("0123456789");
    // The data is ten bytes, so this is also the size of the file. The good entry ends exactly
    // here and is still valid.
    const std::uint32_t end = kDataStart + 10;
    WriteRawArchive("text", RawArchive(3,
                                       {{u"text\\good.txt", kDataStart, 10},
                                        {u"text\\offset.txt", end + 1, 0},
                                        {u"text\\size.txt", kDataStart, 11}},
                                       data));
    WriteRawArchive(
        "big", RawArchive(2, {{u"big\\wrap", 0xFFFFFFF0u, 0x20}, {u"big\\huge", 0, 0xFFFFFFFFu}}));
    EXPECT_EQ(ReadText(u"text\\good.txt"), "0123456789");
    for (const char16_t* path :
         {u"text\\offset.txt", u"text\\size.txt", u"big\\wrap", u"big\\huge"}) {
        EXPECT_EQ(ReadText(path), "<not found>") << Utf16ToUtf8(path);
        EXPECT_FALSE(manager_->ContainsFile(path)) << Utf16ToUtf8(path);
    }
}

TEST_F(DamagedArchiveTest, ALaterEntryOfTheSameNameStandsInForADamagedOne) {
    // The first entry of a name normally wins, but here it points outside the file and is passed
    // over. With two entries the data starts 520 bytes before kDataStart.
    WriteRawArchive(
        "text",
        RawArchive(2, {{u"text\\a.txt", 0xFFFFFF00u, 4}, {u"text\\a.txt", kDataStart - 520, 2}},
                   Bytes("ok")));
    EXPECT_EQ(ReadText(u"text\\a.txt"), "ok");
}

TEST_F(DamagedArchiveTest, ANameWithoutTerminatorIsCutAtTheEndOfItsField) {
    // The false leaves out the terminator, so the name fills its field. One entry puts the data
    // 1040 bytes, two entries, before kDataStart.
    WriteRawArchive("text",
                    RawArchive(1, {{u"text\\long", kDataStart - 1040, 2, false}}, Bytes("ok")));
    DataArchive* archive = manager_->ArchiveOf(u"text\\long");
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(archive->entries().size(), 1u);
    EXPECT_EQ(archive->entries()[0].name.size(), archive_format::kNameUnits);
    EXPECT_EQ(archive->entries()[0].name.substr(0, 9), u"text\\long");
    // Read by the name as stored, since the full field is longer than "text\long".
    EXPECT_EQ(ReadText(archive->entries()[0].name), "ok");
}

TEST_F(DamagedArchiveTest, TruncatedHeadersAndDirectoriesGiveOnlyWhatIsWhole) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t entries;
    };
    std::vector<std::uint8_t> halfEntry = RawArchive(2, {{u"x\\a", 0, 0}, {u"x\\b", 0, 0}});
    // Takes off half of the second 520-byte entry. The first is whole and must still be listed.
    halfEntry.resize(halfEntry.size() - 260);
    const Case cases[] = {
        {"empty file", {}, 0},
        {"short count", {1, 0}, 0},
        {"count only", {1, 0, 0, 0}, 0},
        {"half an entry", halfEntry, 1},
        {"no entries", RawArchive(0, {}), 0},
    };
    for (const Case& c : cases) {
        WriteRawArchive("x", c.bytes);
        // Opened directly because each case rewrites the same x.dat, and a manager would keep the
        // archive of an earlier case.
        std::FILE* stream = std::fopen((folder_ / "data" / "x.dat").c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        // The stream is handed over to the archive and not closed here, unlike in the next test,
        // where it is only lent.
        auto archive = DataArchive::Open(u"x", stream);
        ASSERT_NE(archive, nullptr) << c.what;
        EXPECT_EQ(archive->entries().size(), c.entries) << c.what;
        // Index 5 lies past the entries of each case, so it must give "not found" and not read
        // beyond the list.
        EXPECT_FALSE(archive->ReadEntry(5).found()) << c.what;
    }
}

TEST_F(DamagedArchiveTest, TheStoredDirectoryReportsTheDamageForTheTool) {
    // Three kinds of damage at once: a count of 7 for two entries, 2000 bytes claimed in a file of
    // little more than 1040, and a name without its end. The stored directory keeps such entries
    // and marks them, where a read through the manager just finds nothing.
    WriteRawArchive("x", RawArchive(7, {{u"x\\a", 0, 2000}, {u"x\\b", 0, 0, false}}));
    std::FILE* stream = std::fopen((folder_ / "data" / "x.dat").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    const StoredDirectory directory = ReadStoredDirectory(stream);
    std::fclose(stream);
    EXPECT_EQ(directory.declaredCount, 7u);
    ASSERT_EQ(directory.entries.size(), 2u);
    EXPECT_FALSE(directory.entries[0].FitsIn(directory.fileSize));
    EXPECT_TRUE(directory.entries[0].terminated);
    EXPECT_FALSE(directory.entries[1].terminated);
}

}  // namespace
}  // namespace files_test
