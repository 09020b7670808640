// Full screen in a real window on a virtual X display without a window manager: the window must
// fill the display with the whole view letterboxed, as the root window's own pixels show (read
// with xwd), and the game's screenshot is the whole 800 x 600 view. The display size comes from
// the root window, so the test runs unchanged at every size xvfb-run gives it; without that
// display it skips.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/ImageDecode.h"
#include "playthrough/DemoRun.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The root window as xwd writes it: a big-endian header, the colour map, then rows of pixels of 3
// or 4 bytes in the server's byte order (little-endian BGR(X) on these machines).
Picture ReadRootWindow(const std::filesystem::path& file) {
    const std::string bytes = ReadTextFile(file);
    Picture picture;
    if (bytes.size() < 100) return picture;
    const std::uint32_t headerSize = BigEndian32(bytes, 0), width = BigEndian32(bytes, 16),
                        height = BigEndian32(bytes, 20), bytesPerLine = BigEndian32(bytes, 48),
                        colours = BigEndian32(bytes, 76);
    const std::size_t start = headerSize + colours * 12;
    const std::uint32_t bytesPerPixel = width ? bytesPerLine / width : 0;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) ||
        bytes.size() < start + std::size_t(bytesPerLine) * height)
        return picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb.resize(std::size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = start + std::size_t(y) * bytesPerLine + x * bytesPerPixel;
            const auto byte = [&](int i) {
                return std::uint32_t(static_cast<unsigned char>(bytes[at + i]));
            };
            picture.rgb[std::size_t(y) * width + x] = byte(2) << 16 | byte(1) << 8 | byte(0);
        }
    }
    return picture;
}

Picture ReadScreenshot(const std::filesystem::path& file) {
    const std::string bytes = ReadTextFile(file);
    DecodedImage image;
    Picture picture;
    if (!DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                     u"shot.png", image))
        return picture;
    picture.width = static_cast<int>(image.info.width);
    picture.height = static_cast<int>(image.info.height);
    for (const std::uint32_t pixel : image.argb) picture.rgb.push_back(pixel & 0xFFFFFFu);
    return picture;
}

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return largest;
}

bool WaitForFile(const std::filesystem::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(FullScreenTest, FillsTheDisplayWithTheWholeViewLetterboxed) {
    if (!std::getenv("KELDMOOR_XVFB") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the virtual display of xvfb-run";
    const std::filesystem::path folder = FreshTestFolder("fullscreen");
    std::filesystem::create_directories(folder / "run");
    // The splash logo stands still at 4 s; then the game goes inactive and draws no more frames,
    // so the screen keeps the frame of the screenshot while xwd reads it.
    std::ofstream(folder / "away.replay") << "4.05 focus off\n";
    const std::string game = GameCommand(
        folder, {"--data", DemoDataFolder().string(), "--fullscreen", "--software", "--seconds",
                 "6", "--replay", "away.replay", "--screenshot-at", "4", "shot.png"});
    const std::string f = folder.string();
    ASSERT_EQ(std::system(("(" + game + " 2> " + ShellQuote(f + "/stderr") + "; echo $? > " +
                           ShellQuote(f + "/exitcode") + ") &")
                              .c_str()),
              0);
    ASSERT_TRUE(WaitForFile(folder / "shot.png", std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(std::system(("xwd -root -silent > " + ShellQuote(f + "/root.xwd")).c_str()), 0);
    ASSERT_TRUE(WaitForFile(folder / "exitcode", std::chrono::seconds(60)));
    EXPECT_EQ(ReadTextFile(folder / "exitcode"), "0\n") << ReadTextFile(folder / "stderr");

    const Picture root = ReadRootWindow(folder / "root.xwd");
    const Picture shot = ReadScreenshot(folder / "shot.png");
    ASSERT_GT(root.width, 0);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    // Where the whole view lies on the display: as large as fits, its aspect kept, centred.
    const double scale = std::min(root.width / 800.0, root.height / 600.0);
    const int viewWidth = int(800 * scale), viewHeight = int(600 * scale);
    const int left = (root.width - viewWidth) / 2, top = (root.height - viewHeight) / 2;
    SCOPED_TRACE(std::to_string(root.width) + " x " + std::to_string(root.height));

    // The bars beside or above and below the view are black.
    for (int y = 0; y < root.height; y += 7) {
        for (int x = 0; x < root.width; x += 7) {
            const bool inView =
                x >= left - 1 && x <= left + viewWidth && y >= top - 1 && y <= top + viewHeight;
            if (!inView) {
                ASSERT_EQ(root.At(x, y), 0u) << x << "," << y;
            }
        }
    }
    // Inside, the display shows the screenshot scaled up: every part of the view, corners too.
    int sampled = 0, matching = 0;
    for (int y = 0; y < 600; y += 5) {
        for (int x = 0; x < 800; x += 5) {
            const int rootX = left + int((x + 0.5) * scale), rootY = top + int((y + 0.5) * scale);
            ++sampled;
            if (ChannelDistance(root.At(rootX, rootY), shot.At(x, y)) <= 24) ++matching;
        }
    }
    EXPECT_GT(matching, sampled * 97 / 100) << matching << " of " << sampled << " points match";
    // The view is not black: the comparison compared a picture.
    int lit = 0;
    for (const std::uint32_t pixel : shot.rgb) lit += pixel != 0;
    EXPECT_GT(lit, 800 * 600 / 2);
}

}  // namespace
