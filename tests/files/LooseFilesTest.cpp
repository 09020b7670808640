/*
 * Writes real files in and beside the data folder and checks which requested paths the loose-file
 * reader finds.
 */
#include "files/LooseFiles.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

using LooseFilesTest = DataFolderTest;

TEST_F(LooseFilesTest, LooseFilesAreReadInsideTheDataFolderOnly) {
    // The name on disk has other letter case than the request, so a hit shows that case is
    // ignored.
    WriteRawFile(folder_ / "Logo1.JPG", Bytes("logo"));
    WriteRawFile(folder_ / "pictures" / "x.png", Bytes("x"));
    // This file really exists, so its miss below comes from the path leaving the folder.
    WriteRawFile(folder_.parent_path() / "keld-outside.txt", Bytes("outside"));
    const std::pair<const char16_t*, bool> cases[] = {
        {u"logo1.jpg", true},
        {u"pictures\\X.png", true},
        {u"pictures/x.png", true},
        {u"..\\keld-outside.txt", false},
        {u"/etc/hostname", false},
        {u"pictures", false},
        {u"", false},
    };
    for (const auto& [path, found] : cases)
        EXPECT_EQ(ReadLooseFile(folder_, path).found(), found) << Utf16ToUtf8(path);
    EXPECT_EQ(ReadLooseFile(folder_, u"logo1.jpg").size(), 4u);
    std::filesystem::remove(folder_.parent_path() / "keld-outside.txt");
}

}  // namespace
}  // namespace files_test
