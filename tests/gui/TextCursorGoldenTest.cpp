// Text and the game cursor drawn by the software renderer, headless, against a golden picture:
// DejaVu Sans with a shadow, bold with an outline, a synthesised italic, text centred in a
// rectangle, wrapped and tightly wrapped text, a partial alpha that leaves the shadow out, the
// symbol pass, Cyrillic through the high slots, and the cursor with its pulsing highlight. The
// fonts come from the system's DejaVu files, the cursor pictures are drawn here; everything is
// loaded the way the game loads it, from archives, by the Gui.
//
// On a mismatch the frame is written beside the build as text_and_cursor.actual.png; run with
// KELDMOOR_UPDATE_GOLDEN=1 to replace the golden picture after checking that frame by eye.
#include <cmath>
#include <optional>

#include "GuiFixture.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/GameWindow.h"
#include "platform/ImageEncode.h"
#include "render/GlyphSlots.h"
#include "support/GameProcess.h"
#include "support/GoldenPicture.h"

namespace {

const char* kFontTable =
    "face\tsize\tstyle\teffect\r\n"
    "DejaVu Sans\t16\tregular\tshadow\r\n"
    "DejaVu Sans\t20\tbold\tstroke\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t14\titalic\tnone\r\n"
    "255\t255\t255\t255\r\n"   // colour 0: white
    "255\t250\t210\t90\r\n"    // colour 1: gold
    "255\t10\t10\t30\r\n"      // colour 2: shadows and outlines
    "255\t150\t220\t255\r\n";  // colour 3: pale blue

using Pixel = std::uint32_t (*)(int x, int y);

// The arrow: white inside a dark border, transparent around it.
bool InArrow(int x, int y) {
    static const int points[][2] = {{0, 0},   {0, 24},  {6, 19}, {10, 28},
                                    {14, 26}, {10, 17}, {17, 17}};
    bool inside = false;
    const double px = x + 0.5, py = y + 0.5;
    for (std::size_t i = 0, j = std::size(points) - 1; i < std::size(points); j = i++) {
        const double xi = points[i][0], yi = points[i][1], xj = points[j][0], yj = points[j][1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

std::uint32_t ArrowPixel(int x, int y) {
    if (!InArrow(x, y)) return 0;
    const bool border =
        !InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) || !InArrow(x, y + 1);
    return border ? 0xFF101018u : 0xFFFFFFFFu;
}

// The highlight: a soft yellow ring around the arrow.
std::uint32_t HighlightPixel(int x, int y) {
    const double d = std::hypot(x - 8.0, y - 12.0);
    const double ring = std::max(0.0, 1.0 - std::abs(d - 11.0) / 3.0);
    return (std::uint32_t(ring * 255.0) << 24) | 0x00FFE040u;
}

std::vector<std::uint8_t> ReadBytesOf(const std::filesystem::path& file) {
    const std::string text = ReadTextFile(file);
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> TgaBytes(const std::filesystem::path& file, int size, Pixel pixel) {
    std::vector<std::uint32_t> argb(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) argb[std::size_t(y) * size + x] = pixel(x, y);
    EXPECT_TRUE(WriteTgaFile(file, argb.data(), size, size));
    return ReadBytesOf(file);
}

class TextCursorGolden : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder("gui-golden");
        std::filesystem::create_directories(folder / "data");
        const std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
        ASSERT_EQ(
            WriteArchive(
                folder / "data" / "interface.dat",
                {ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans.ttf",
                                         fonts / "DejaVuSans.ttf"),
                 ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans-Bold.ttf",
                                         fonts / "DejaVuSans-Bold.ttf"),
                 ArchiveSource::FromBytes(u"interface\\cursor01.tga",
                                          TgaBytes(folder / "arrow.tga", 32, ArrowPixel)),
                 ArchiveSource::FromBytes(u"interface\\cursor02.tga",
                                          TgaBytes(folder / "ring.tga", 32, HighlightPixel))}),
            "");
        ASSERT_EQ(
            WriteArchive(folder / "data" / "text.dat",
                         {ArchiveSource::FromBytes(u"text\\font.txt",
                                                   EncodeUtf16TextFile(Utf8ToUtf16(kFontTable)))}),
            "");
        archives = std::make_unique<ArchiveManager>(folder);

        window = OpenGoldenWindow();
        ASSERT_NE(window, nullptr) << "no headless software renderer";
        deviceGlobal.emplace(g_renderDevice, &window->Device());
        scene.name.assign(u"scenes\\study.hm2");
        gui = std::make_unique<Gui>();
    }
    void TearDown() override { g_app = AppGlobals{}; }

    // Declared in the order they are made: the Gui's textures go before the device.
    std::filesystem::path folder;
    std::unique_ptr<ArchiveManager> archives;
    std::unique_ptr<GameWindow> window;
    std::optional<ScopedGlobal<RenderDevice>> deviceGlobal;
    EventQueue queue;
    Scene scene;
    ScopedGlobal<Scene> sceneGlobal{g_currentScene, &scene};
    RecordingScreen screen;
    ScopedGlobal<Screen> screenGlobal{g_currentScreen, &screen};
    std::unique_ptr<Gui> gui;
};

void Frame(RenderDevice& device, const TextRect& r) {
    const Color grey{90, 100, 130, 255};
    device.FillRect({r.left, r.top, r.Width(), 1}, grey, BlendMode::None);
    device.FillRect({r.left, r.bottom - 1, r.Width(), 1}, grey, BlendMode::None);
    device.FillRect({r.left, r.top, 1, r.Height()}, grey, BlendMode::None);
    device.FillRect({r.right - 1, r.top, 1, r.Height()}, grey, BlendMode::None);
}

}  // namespace

TEST_F(TextCursorGolden, StringsWithShadowOutlineCentredAndWrappedAndTheCursorWithItsHighlight) {
    GuiText& text = gui->Services().text;
    for (int font = 0; font < 4; ++font) ASSERT_NE(text.FontAt(font), nullptr) << font;
    RenderDevice& device = *g_renderDevice;
    device.Clear({30, 36, 60, 255});

    text.DrawTextAt(0, 20, 16, 0, u"Shadowed DejaVu Sans, 16 points", 255);
    text.DrawTextAt(1, 20, 50, 1, u"Bold with an outline", 255);
    text.DrawTextAt(3, 20, 90, 3, u"Italic made from the regular face", 255);
    text.DrawTextAt(0, 420, 16, 0, u"Alpha 128: no shadow", 128);

    const TextRect centred{20, 130, 380, 190};
    Frame(device, centred);
    EXPECT_EQ(
        text.DrawTextInRect(0, centred, 1, u"Centred both ways", 255, kTextCentreX | kTextCentreY),
        1);

    const TextRect wrapped{440, 60, 700, 250};
    Frame(device, wrapped);
    EXPECT_EQ(text.DrawTextInRect(
                  2, wrapped, 0,
                  u"A longer text wraps at its spaces, each line centred in the rectangle, "
                  u"and anoverlongwordthatfitsnowhereinthisnarrowbox keeps a line of its own.",
                  255, kTextCentreX | kTextCentreY),
              5);

    const TextRect tight{20, 220, 380, 330};
    Frame(device, tight);
    EXPECT_EQ(text.DrawTextInRect(3, tight, 3,
                                  u"Tight lines start seven tenths of a line below each other, "
                                  u"three of them in this box.",
                                  255, kTextTight | kTextCentreX),
              3);

    WString symbols = u"Symbols: ";
    for (std::size_t i = 0; i < 13; ++i) symbols += kSymbolSet[i];
    const TextRect symbolLine{20, 360, 780, 390};
    EXPECT_EQ(text.DrawTextInRect(2, symbolLine, 0, symbols, 255, kTextSymbols), 1);
    text.DrawTextAt(2, 20, 400, 0,
                    u"\u041F\u0440\u0438\u0432\u0435\u0442, \u0411\u0440\u0430\u043C\u0430", 255);

    // The cursor over a screen that asks for the highlight, a quarter second into its pulse.
    screen.cursorMode = kCursorModeHighlight;
    g_app.mouseX = 600;
    g_app.mouseY = 450;
    gui->Update(0.25f);
    EXPECT_EQ(gui->Services().cursor.HighlightOpacity(), 193);
    gui->Draw();

    ExpectFrameMatchesGolden(device, "text_and_cursor", "tests/gui/golden");
}
