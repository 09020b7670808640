/*
 * Checks how a path is resolved: its first folder names an archive in the data folder, and the
 * whole path is then looked up in that archive's directory. The tests write archives through the
 * fixture and ask the fixture's manager, whose ReadText helper gives "<not found>" for a failed
 * read. The manager opens archives on request and keeps them, so the order of reads matters within
 * a test, and archiveCount shows what was really opened. Enumeration is a second way in, with a
 * position that BeginEnumeration sets and NextFile moves.
 */
#include "files/ArchiveManager.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

using ArchiveManagerTest = DataFolderTest;

TEST_F(ArchiveManagerTest, ReadsWholeFilesFromTheArchiveOfTheFirstFolder) {
    WriteArchive("text", {{"text\\interface.txt", Bytes("interface")}, {"text\\empty.txt", {}}});
    EXPECT_EQ(ReadText(u"text\\interface.txt"), "interface");
    // A file of no bytes is still found, so callers have to tell "empty" from "missing" by found()
    // and not by the size.
    const FileBuffer empty = manager_->ReadFile(u"text\\empty.txt");
    EXPECT_TRUE(empty.found());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_TRUE(manager_->ContainsFile(u"text\\interface.txt"));
    EXPECT_FALSE(manager_->ContainsFile(u"text\\missing.txt"));
    EXPECT_EQ(ReadText(u""), "<not found>");
    // Neither the missing file nor the empty path opened anything further.
    EXPECT_EQ(manager_->archiveCount(), 1u);
}

TEST_F(ArchiveManagerTest, AnArchiveServesOnlyPathsWhoseFirstFolderIsItsName) {
    // The second entry is named just like its archive, with no backslash, for the last case below.
    WriteArchive("text", {{"text\\a.txt", Bytes("text a")}, {"text", Bytes("bare")}});
    WriteArchive("texts", {{"texts\\a.txt", Bytes("texts a")}});
    WriteArchive("sound", {{"sound\\music\\theme.mp3", Bytes("theme")}});
    WriteArchive("sounds", {{"sounds\\fade.wav", Bytes("fade")}});
    struct Case {
        const char16_t* path;
        const char* expected;
    } cases[] = {
        {u"text\\a.txt", "text a"},         // opens "text" first
        {u"texts\\a.txt", "texts a"},       // not captured by the open "text"
        {u"\\text\\a.txt", "<not found>"},  // served by "text", which lists no such name
        {u"TEXT\\A.TXT", "text a"},         // ASCII case ignored in both names
        {u"sound\\music\\theme.mp3", "theme"},
        {u"sounds\\fade.wav", "fade"},
        {u"text", "bare"},  // the end of the path may follow the name
    };
    // The cases run in order against one manager: "text" is already open when "texts\a.txt" is
    // asked for, so matching by prefix alone would look in the wrong archive.
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.path), c.expected) << Utf16ToUtf8(c.path);
    // Seven paths but four archives, as the paths that lead to "text" share the one already open.
    EXPECT_EQ(manager_->archiveCount(), 4u);
}

TEST_F(ArchiveManagerTest, AMissingArchiveIsTriedAgainOnEveryRequest) {
    // A failed open is not remembered, so an archive that appears later is used without a new
    // manager.
    EXPECT_EQ(ReadText(u"scenes\\map.hm2"), "<not found>");
    EXPECT_FALSE(manager_->ContainsFile(u"scenes\\map.hm2"));
    EXPECT_EQ(manager_->archiveCount(), 0u);
    WriteArchive("scenes", {{"scenes\\map.hm2", Bytes("map")}});
    EXPECT_EQ(ReadText(u"scenes\\map.hm2"), "map");
}

TEST_F(ArchiveManagerTest, FindsTheArchiveFileWhateverItsLetterCase) {
    std::vector<ArchiveSource> sources{
        ArchiveSource::FromBytes(u"interface\\cursor.png", Bytes("png"))};
    // The leading :: picks the engine's function over the fixture's method of the same name, so
    // that the test can choose the spelling of the folder and the file itself.
    ASSERT_EQ(::WriteArchive(folder_ / "Data" / "Interface.DAT", sources), "");
    EXPECT_EQ(ReadText(u"interface\\cursor.png"), "png");
}

TEST_F(ArchiveManagerTest, AFolderNameThatCouldLeaveTheDataFolderHasNoArchive) {
    WriteArchive("text", {{"text\\a.txt", Bytes("a")}});
    // A valid archive beside the data folder, where "..\outside" would lead if it were followed.
    WriteRawFile(folder_ / "outside.dat", RawArchive(0, {}));
    for (const char16_t* path : {u"..\\outside\\a.txt", u"data/../text\\a.txt", u"/text\\a.txt",
                                 u"te.xt\\a.txt", u"a.txt", u"\\a.txt"})
        EXPECT_EQ(ReadText(path), "<not found>") << Utf16ToUtf8(path);
    // The real check: outside.dat holds no entries, so the reads above would fail even if it had
    // been opened. Only the count shows that it was not.
    EXPECT_EQ(manager_->archiveCount(), 0u);
}

TEST_F(ArchiveManagerTest, TheFirstEntryOfANameWinsAndTheIndexAgreesWithTheScan) {
    // Three entries differ only in letter case and count as one name. The single entry before them
    // keeps the winner from being simply the first of the directory.
    WriteArchive("text", {{"text\\b.txt", Bytes("b")},
                          {"text\\Dup.txt", Bytes("first")},
                          {"text\\dup.TXT", Bytes("second")},
                          {"text\\dup.txt", Bytes("third")}});
    EXPECT_EQ(ReadText(u"text\\DUP.txt"), "first");
    DataArchive* archive = manager_->ArchiveOf(u"text\\b.txt");
    ASSERT_NE(archive, nullptr);
    // The two lookups must also agree on names that are not there, among them the empty one.
    for (const char16_t* path :
         {u"text\\b.txt", u"text\\dup.txt", u"TEXT\\DUP.TXT", u"text\\none", u""})
        EXPECT_EQ(archive->FindEntry(path), archive->FindEntryByScan(path)) << Utf16ToUtf8(path);
}

TEST_F(ArchiveManagerTest, EnumerationGivesMatchingNamesInDirectoryOrder) {
    WriteArchive("interface", {{"interface\\fonts\\Serif.ttf", {}},
                               {"interface\\cursor.png", {}},
                               {"interface\\fonts\\readme.txt", {}},
                               {"interface\\FONTS\\Sans.TTF", {}}});
    EXPECT_FALSE(manager_->BeginEnumeration(u"nothing\\here"));
    WString name;
    // Without a successful BeginEnumeration there is nothing to step through.
    EXPECT_FALSE(manager_->NextFile(u"nothing\\here", name, u".ttf"));

    ASSERT_TRUE(manager_->BeginEnumeration(u"interface\\fonts"));
    std::vector<std::string> found;
    while (manager_->NextFile(u"interface\\fonts", name, u".ttf"))
        found.push_back(Utf16ToUtf8(name));
    // Folder and extension match whatever their case, but the names come back as stored. The
    // cursor lies outside the folder and the readme has another extension.
    EXPECT_EQ(found, (std::vector<std::string>{"interface\\fonts\\Serif.ttf",
                                               "interface\\FONTS\\Sans.TTF"}));
    EXPECT_FALSE(manager_->NextFile(u"interface\\fonts", name, u".ttf"));  // stays at the end

    ASSERT_TRUE(manager_->BeginEnumeration(u"interface\\fonts"));  // starts over
    EXPECT_TRUE(manager_->NextFile(u"interface\\fonts", name, u".ttf"));
    EXPECT_EQ(name, u"interface\\fonts\\Serif.ttf");
}

TEST_F(ArchiveManagerTest, TheManagerClearsTheSingletonPointerWhenDestroyed) {
    EXPECT_EQ(g_archiveManager, manager_.get());
    // Code that looks at the global afterwards sees null and not a pointer to a destroyed manager.
    manager_.reset();
    EXPECT_EQ(g_archiveManager, nullptr);
}

}  // namespace
}  // namespace files_test
