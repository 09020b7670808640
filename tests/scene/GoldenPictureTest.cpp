// A golden picture that does not match says where the frame and the marked differences were
// written and which command refreshes the picture; a missing one says so too.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/FreshFolder.h"
#include "support/GoldenPicture.h"

namespace {

namespace fs = std::filesystem;

// EXPECT_NONFATAL_FAILURE's statement sees no local variables.
std::vector<std::uint32_t> g_frame(16, 0xFF336699u);
fs::path g_folder;

TEST(GoldenPictureTest, AMismatchSaysWhereTheFrameIsAndHowToRefresh) {
    g_folder = FreshTestFolder("golden-picture");  // absolute: the helper's folder is used as is
    std::vector<std::uint32_t> golden = g_frame;
    golden[5] = 0xFFFFFFFFu;
    ASSERT_TRUE(WritePngFile(g_folder / "square.png", golden.data(), 4, 4));
    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(g_frame, 4, 4, "square", g_folder),
                            "1 pixels differ from");
    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(g_frame, 4, 4, "square", g_folder),
                            "KELDMOOR_UPDATE_GOLDEN=1 ctest --preset debug -R "
                            "'^GoldenPictureTest.AMismatchSaysWhereTheFrameIsAndHowToRefresh$'");
    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(g_frame, 4, 4, "square", g_folder),
                            "the differing pixels are red in " KELDMOOR_BINARY_DIR
                            "/square.diff.png");
    DecodedImage marked;
    std::ifstream in(fs::path(KELDMOOR_BINARY_DIR) / "square.diff.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    ASSERT_TRUE(DecodeImage(bytes, u"diff.png", marked));
    EXPECT_EQ(marked.argb[5], 0xFFFF0000u);
    EXPECT_NE(marked.argb[4], 0xFFFF0000u);
    EXPECT_TRUE(fs::exists(fs::path(KELDMOOR_BINARY_DIR) / "square.actual.png"));

    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(g_frame, 4, 4, "absent", g_folder),
                            "no golden picture of 4 x 4 at");
    // The same frame matches; nothing fails.
    ExpectMatchesGolden(golden, 4, 4, "square", g_folder);
    fs::remove_all(g_folder);
}

}  // namespace
