/*
 * Checks how a path used by the game is matched to a file on disk: both slashes work, letter case
 * is ignored unless an exact spelling exists, and what is not a file inside the data folder is
 * refused. SetUp builds a small tree and points g_app.dataFolder at it, which the lookups without
 * a folder argument depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestFolder.h"
#include "platform/DataFiles.h"
#include "platform/Singletons.h"

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // One level down, so that ../outside.txt exists but still lies in the test's own folder.
        folder = MakeTestFolder() / "game";
        Touch("Data/Text.DAT");
        Touch("logo1.JPG");
        Touch("scenes/Pic.png");
        Touch("scenes/pic.png");
        fs::create_directories(folder / "folder.jpg");
        Touch("../outside.txt");
        g_app.dataFolder = folder;
    }
    void Touch(const std::string& name) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << "x";
    }
    fs::path folder;
};

TEST_F(DataFilesTest, FindsFilesInsideTheDataFolderIgnoringCase) {
    EXPECT_EQ(FindDataFile(u"data\\text.dat"), folder / "Data" / "Text.DAT");
    EXPECT_EQ(FindDataFile(u"DATA/TEXT.DAT"), folder / "Data" / "Text.DAT");
    EXPECT_TRUE(FileExists(u"logo1.jpg"));
    // The exact spelling wins over another that differs in case.
    EXPECT_EQ(FindDataFile(u"scenes\\pic.png"), folder / "scenes" / "pic.png");
    EXPECT_EQ(FindDataFile(u"scenes\\Pic.png"), folder / "scenes" / "Pic.png");
    EXPECT_EQ(FindDataFile(folder, "./scenes//pic.png"), folder / "scenes" / "pic.png");
}

TEST_F(DataFilesTest, RefusesWhatIsNotAFileInsideTheFolder) {
    const char16_t* refused[] = {
        u"logo2.jpg",        // missing
        u"folder.jpg",       // a folder
        u"..\\outside.txt",  // climbs out
        u"scenes/../../outside.txt",
        u"/etc/passwd",  // absolute
        u"\\etc\\passwd",
        u"C:\\game\\logo1.jpg",  // a drive
        u"",
        u"data\\",
    };
    for (const char16_t* path : refused) EXPECT_FALSE(FileExists(path)) << Utf16ToUtf8(path);
    // The length 11 keeps the zero byte and the x; cut at the zero, the name would match
    // logo1.JPG.
    EXPECT_FALSE(FindDataFile(folder, std::string("logo1.jpg\0x", 11)));
}

}  // namespace
