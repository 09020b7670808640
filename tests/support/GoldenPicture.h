#pragma once
// Comparing a frame of the software renderer with a golden picture (in tests/scene/golden/ unless
// a test names its own folder). On a mismatch the frame is written beside the build as
// <name>.actual.png, with <name>.diff.png marking the differing pixels in red, and the failure says
// where they are and the command that refreshes the golden picture: the test run again with
// KELDMOOR_UPDATE_GOLDEN=1, which replaces the golden picture instead (check that frame by eye).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameWindow.h"
#include "platform/ImageDecode.h"
#include "platform/ImageEncode.h"

// The headless window with the software renderer that golden pictures are drawn with; none when
// the machine has no such renderer.
inline std::unique_ptr<GameWindow> OpenGoldenWindow() {
    WindowConfig config;
    config.title = u"golden";
    config.headless = true;
    config.software = true;
    return GameWindow::Create(config);
}

// A channel may differ by this much (rounding in the renderer's blending); no more than this
// share of pixels may differ by more.
inline constexpr int kGoldenChannelTolerance = 3;
inline constexpr double kGoldenOutlierShare = 0.001;

inline int GoldenChannelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// The command that runs the current test again with KELDMOOR_UPDATE_GOLDEN=1.
inline std::string GoldenRefreshCommand() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("NAME");
    return "cd " + std::string(KELDMOOR_SOURCE_DIR) +
           " && KELDMOOR_UPDATE_GOLDEN=1 ctest --preset debug -R '^" + name + "$'";
}

// The frame dimmed, with the pixels that differ from the golden picture beyond the tolerance in
// red.
inline std::vector<std::uint32_t> GoldenDifference(const std::vector<std::uint32_t>& frame,
                                                   const std::vector<std::uint32_t>& golden) {
    std::vector<std::uint32_t> marked(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const bool differs =
            GoldenChannelDifference(frame[i], golden[i] | 0xFF000000u) > kGoldenChannelTolerance;
        marked[i] = differs ? 0xFFFF0000u : 0xFF000000u | ((frame[i] >> 2) & 0x3F3F3Fu);
    }
    return marked;
}

// `frame` is opaque ARGB, width x height; `folder` is relative to the source tree.
inline void ExpectMatchesGolden(const std::vector<std::uint32_t>& frame, int width, int height,
                                const std::string& name,
                                const std::filesystem::path& folder = "tests/scene/golden") {
    const std::filesystem::path golden =
        std::filesystem::path(KELDMOOR_SOURCE_DIR) / folder / (name + ".png");
    const std::filesystem::path actual =
        std::filesystem::path(KELDMOOR_BINARY_DIR) / (name + ".actual.png");
    const std::filesystem::path difference =
        std::filesystem::path(KELDMOOR_BINARY_DIR) / (name + ".diff.png");
    const char* update = std::getenv("KELDMOOR_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        ASSERT_TRUE(WritePngFile(golden, frame.data(), width, height));
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    DecodedImage expected;
    const bool haveGolden = DecodeImage(bytes, u"golden.png", expected) &&
                            expected.info.width == width && expected.info.height == height;
    std::size_t outliers = 0;
    if (haveGolden)
        for (std::size_t i = 0; i < frame.size(); ++i)
            if (GoldenChannelDifference(frame[i], expected.argb[i] | 0xFF000000u) >
                kGoldenChannelTolerance)
                ++outliers;
    const bool matches =
        haveGolden && double(outliers) <= kGoldenOutlierShare * double(frame.size());
    if (matches) return;
    WritePngFile(actual, frame.data(), width, height);
    const std::string refresh =
        "; after checking it by eye, refresh the golden picture with: " + GoldenRefreshCommand();
    if (!haveGolden) {
        ADD_FAILURE() << "no golden picture of " << width << " x " << height << " at "
                      << golden.string() << "; the frame is in " << actual.string() << refresh;
        return;
    }
    WritePngFile(difference, GoldenDifference(frame, expected.argb).data(), width, height);
    ADD_FAILURE() << outliers << " pixels differ from " << golden.string() << "; the frame is in "
                  << actual.string() << " and the differing pixels are red in "
                  << difference.string() << refresh;
}

// Reads the device's last frame back (800 x 600), opaque, and compares it with the golden picture.
inline void ExpectFrameMatchesGolden(RenderDevice& device, const std::string& name,
                                     const std::filesystem::path& folder = "tests/scene/golden") {
    std::vector<std::uint32_t> frame;
    int width = 0, height = 0;
    ASSERT_TRUE(device.ReadPixels(frame, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    for (std::uint32_t& p : frame) p |= 0xFF000000u;
    ExpectMatchesGolden(frame, width, height, name, folder);
}
