#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "platform/UserFolders.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        g_app = AppGlobals{};
        g_app.windowTitle.assign(u"Keldmoor Demo");
        file = SettingsFilePath(g_app.windowTitle);
    }
    void WriteSettings(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path folder, file;
};

TEST_F(SettingsTest, FirstRunUsesTheDefaultsAndWritesNothing) {
    g_app.musicVolume = 3;
    g_app.fullscreen = false;
    LoadSettings();
    EXPECT_EQ(g_app.musicVolume, 7);
    EXPECT_EQ(g_app.soundVolume, 7);
    EXPECT_TRUE(g_app.fullscreen);
    EXPECT_EQ(g_app.currentSlot, 0);
    EXPECT_FALSE(fs::exists(folder / "config"));
}

TEST_F(SettingsTest, FileLivesUnderTheConfigFolderNamedByTheTitle) {
    EXPECT_EQ(file, folder / "config" / "brackwell" / "Keldmoor Demo" / "settings");
    // A title is never a path: separators become '_' and a name of dots never climbs.
    EXPECT_EQ(SettingsFilePath(u"../x").parent_path().filename(), ".._x");
    EXPECT_EQ(SettingsFilePath(u"..").parent_path().filename(), "__");
}

TEST_F(SettingsTest, SavedValuesRoundTrip) {
    g_app.musicVolume = 2;
    g_app.soundVolume = 10;
    g_app.fullscreen = false;
    g_app.currentSlot = 4;
    ASSERT_TRUE(SaveSettings());
    g_app = AppGlobals{};
    g_app.windowTitle.assign(u"Keldmoor Demo");
    LoadSettings();
    EXPECT_EQ(g_app.musicVolume, 2);
    EXPECT_EQ(g_app.soundVolume, 10);
    EXPECT_FALSE(g_app.fullscreen);
    EXPECT_EQ(g_app.currentSlot, 4);
    // Nothing but the settings file is left in its folder (the temporary file was renamed).
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, ValuesAreTakenByTheirBytes) {
    struct Case {
        const char* line;
        std::int32_t music;
    };
    const Case cases[] = {
        {"Music dword 3", 3},
        {"music DWORD 3", 7},            // type names are lower case
        {"MUSIC dword 0x0A", 10},        // value names ignore case
        {"Music dword -1", -1},          // the range is not checked
        {"Music binary 05000000", 5},    // another type, 4 bytes: taken as it is
        {"Music string 7", 0x37},        // "7" and its terminator are 4 bytes
        {"Music binary 0900", 9},        // shorter: replaces the low bytes only
        {"Music qword 5", 7},            // 8 bytes: the default
        {"Music binary 0102030405", 7},  // 5 bytes: the default
        {"Music string 12", 7},          // 6 bytes: the default
        {"Music dword", 7},              // garbled lines are ignored
        {"Music dword 3 4", 7},
        {"Music dword 99999999999", 7},
        {"Music float 3", 7},
        {"Music dword 2\nMusic dword 6", 6},  // a later line wins
    };
    for (const Case& c : cases) {
        WriteSettings(c.line);
        g_app.musicVolume = 7;
        LoadSettings();
        EXPECT_EQ(g_app.musicVolume, c.music) << c.line;
    }
}

TEST_F(SettingsTest, GarbledFileGivesDefaults) {
    WriteSettings(std::string("\x00\xff\x01Music\n\n\t\r\n#x\nSound dword 3\x00", 26));
    g_app.musicVolume = 1;
    LoadSettings();
    EXPECT_EQ(g_app.musicVolume, 7);
    EXPECT_EQ(g_app.soundVolume, 7);
}

TEST_F(SettingsTest, UnreadableOrUnwritableSettingsKeepTheValuesInMemory) {
    // The settings "file" is a folder: it cannot be read nor replaced.
    fs::create_directories(file);
    g_app.musicVolume = 4;
    LoadSettings();
    EXPECT_EQ(g_app.musicVolume, 4);
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(g_app.musicVolume, 4);
    EXPECT_TRUE(fs::is_directory(file));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST(AtomicFileTest, ReplacesTheOldFileWhole) {
    const fs::path folder = MakeTestFolder();
    const fs::path file = folder / "deep" / "slot0.hm2";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, std::string("second\0x", 8)));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, std::string("second\0x", 8));
    EXPECT_FALSE(ReadWholeFile(folder / "missing", bytes));
    EXPECT_FALSE(ReadWholeFile(folder, bytes));
}

// What interrupted writes leave behind: a write of the same file removes its own stale
// temporaries, and the folder-wide sweep at start removes every file's; nothing else goes.
TEST(AtomicFileTest, StaleTemporariesAreRemoved) {
    const fs::path folder = MakeTestFolder();
    const std::vector<std::string> stale = {"slot0.hm2.tmp-a1B2c3", "slot0.hm2.tmp-ZZZZZZ"};
    const std::vector<std::string> ofOthers = {"slot1.hm2.tmp-x9y8z7", "settings.tmp-000000",
                                               "xslot0.hm2.tmp-abcdef"};
    const std::vector<std::string> kept = {"slot0.hm2.tmp-abc", "slot0.hm2.tmp-abcdef.bak",
                                           "slot0.hm2.tmp-ab-def", "notes.txt"};
    for (const auto& names : {stale, ofOthers, kept})
        for (const std::string& name : names) std::ofstream(folder / name) << "left";
    fs::create_directories(folder / "slot2.hm2.tmp-qwerty");  // a folder is never removed

    auto present = [&](const std::string& name) { return fs::exists(folder / name); };
    ASSERT_TRUE(WriteFileAtomically(folder / "slot0.hm2", "new"));
    for (const std::string& name : stale) EXPECT_FALSE(present(name)) << name;
    for (const std::string& name : ofOthers) EXPECT_TRUE(present(name)) << name;

    RemoveStaleTemporaries(folder);
    for (const std::string& name : ofOthers) EXPECT_FALSE(present(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(present(name)) << name;
    EXPECT_TRUE(present("slot0.hm2"));
    EXPECT_TRUE(fs::is_directory(folder / "slot2.hm2.tmp-qwerty"));
    RemoveStaleTemporaries(folder / "missing");  // a folder that does not exist is no error
}

TEST(SafeFileNameTest, KeepsOnlyHarmlessCharacters) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Keldmoor", "Keldmoor"},
        {u"a/b\\c", "a_b_c"},
        {u"..", "__"},
        {u".", "_"},
        {u"v1.2 final-cut_x", "v1.2 final-cut_x"},
        {u"Zo\u00eb", "Zo_"},
        {u"", ""},
        {u"a..b", "a..b"},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(SafeFileName(text), name);
}

}  // namespace
