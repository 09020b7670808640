// Boxes as the player sees them, drawn by the software renderer headless over a plain scene and
// compared with golden pictures: a button box, the clue, story and letter boxes, the options and
// the players. The pictures are drawn here; only the golden PNGs are stored.
//
// On a mismatch the frame is written beside the build as <name>.actual.png; run with
// KELDMOOR_UPDATE_GOLDEN=1 to replace the golden pictures after checking those frames by eye.
#include <cmath>

#include "BoxWorld.h"
#include "support/GoldenPicture.h"

namespace {

std::uint32_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// A parchment panel with a dark wooden border and rounded corners (transparent outside them).
PixelFunction Panel(int width, int height) {
    return [=](int x, int y) -> std::uint32_t {
        const int r = 18;
        const int cx = std::clamp(x, r, width - 1 - r), cy = std::clamp(y, r, height - 1 - r);
        const double d = std::hypot(x - cx, y - cy);
        if (d > r) return 0;
        const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
        if (edge < 8) return Rgb(70 + edge * 4, 45 + edge * 3, 25);
        const int grain = int(8 * std::sin(x * 0.05 + y * 0.013) + 6 * std::sin(y * 0.21));
        return Rgb(226 + grain - y / 40, 204 + grain - y / 30, 160 + grain);
    };
}

// A button: a rounded bar, green or red, lighter when hovered.
PixelFunction Button(int width, int height, int r, int g, int b) {
    return [=](int x, int y) -> std::uint32_t {
        const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
        if (edge < 0) return 0;
        const int shade = 30 - 60 * y / height;
        return edge < 2 ? Rgb(40, 30, 20) : Rgb(r + shade, g + shade, b + shade);
    };
}

class BoxGolden : public BoxWorldOf<GoldenPictureTest> {
protected:
    void SetUp() override {
        BoxWorldOf<GoldenPictureTest>::SetUp();
        WritePicture("scenes\\hall.jpg", 800, 600, [](int x, int y) {
            return Rgb(60 + int(20 * std::sin(x * 0.02)), 70 + y / 20,
                       90 + int(15 * std::sin(y * 0.03)));
        });
        WritePicture("interface\\buttonbox.png", 400, 240, Panel(400, 240));
        WritePicture("interface\\cluebox.png", 500, 460, Panel(500, 460));
        WritePicture("interface\\menubox.png", 360, 340, Panel(360, 340));
        WritePicture("interface\\optionsbox.png", 360, 340, Panel(360, 340));
        WritePicture("interface\\playersbox.png", 440, 360, Panel(440, 360));
        for (const char* name : {"yes", "ok", "done", "new", "delete"})
            WritePicture(std::string("interface\\") + name + ".png", 90, 36,
                         Button(90, 36, 80, 140, 70));
        WritePicture("interface\\no.png", 90, 36, Button(90, 36, 160, 70, 60));
        WritePicture("interface\\slider.jpg", 8, 24, Button(8, 24, 120, 90, 60));
        WritePicture("interface\\check.jpg", 28, 28, Button(28, 28, 60, 120, 60));
        WritePicture("interface\\glow.png", 220, 30,
                     [](int x, int) { return (std::uint32_t(80 + x / 4) << 24) | 0xFFE080u; });
        WritePicture("inventory\\lamp.png", 96, 96, [](int x, int y) {
            const double d = std::hypot(x - 48, y - 52);
            return d < 34 ? Rgb(200 - int(d * 2), 150 - int(d), 40)
                          : (x > 40 && x < 56 && y < 30 ? Rgb(90, 80, 70) : 0u);
        });
        WritePicture("inventory\\scroll.png", 520, 520, [](int x, int y) {
            return Rgb(215 - y / 20 + int(6 * std::sin(x * 0.3)), 190 - y / 25, 140);
        });
        for (int i = 1; i <= 3; ++i)
            WritePicture("inventory\\scroll_" + std::to_string(i) + ".jpg", 90, 70,
                         [i](int x, int y) { return Rgb(60 * i + x, 40 + y, 30); });
        WriteTexts(
            {{"interface.txt", "key\ttext\r\nquit\tDo you really want to leave the game?\r\n"},
             {"items.txt",
              "key\ttitle\tnew\ttext\r\nlamp\tOil lamp\t0\tIt still holds a little oil.\r\n"},
             {"abstract.txt",
              "key\ttitle\tnew\ttext\r\n"
              "tale\tThe keeper's note\t0\tThe light went out on the third night of the storm.\r\n"
              "tale\tThe keeper's note\t0\tNobody climbed the stairs again until spring.\r\n"}});
        gui.reset();
        gui = std::make_unique<Gui>();  // again, with the texts and fonts on the window's device
        hall.SetName(u"scenes\\hall.jpg");
        hall.enabled = true;
        hall.shown = true;
    }

    // The scene and the box, fully shown, with the pointer at (x, y).
    void ExpectBoxMatches(const std::string& name, float x = 5, float y = 5) {
        Frames(15);
        g_app.mouseX = x, g_app.mouseY = y;
        RenderDevice& d = *g_renderDevice;
        d.Clear({0, 0, 0, 255});
        hall.DrawAt(0, 0, 0, 255);
        boxes->draw();
        ExpectFrameMatchesGolden(d, name, "tests/ui/golden");
    }

    Object2D hall;
};

TEST_F(BoxGolden, ButtonBox) {
    boxes->openBox(0, u"quit");
    const HitRect yes = boxes->current()->buttonRects[0];
    ExpectBoxMatches("button_box", float(yes.left + 4), float(yes.top + 4));
}

TEST_F(BoxGolden, ClueBox) {
    boxes->openBox(8, u"lamp");
    ExpectBoxMatches("clue_box");
}

TEST_F(BoxGolden, StoryBox) {
    boxes->openBox(14, u"tale");
    ExpectBoxMatches("story_box");
}

TEST_F(BoxGolden, LetterBoxWithTwoScrollPieces) {
    state.setTag(u"node1_puzzlestate", 5);
    state.setTag(u"current_node", 1);
    boxes->openBox(15, u"scroll");
    ExpectBoxMatches("letter_box");
}

TEST_F(BoxGolden, OptionsBox) {
    g_app.musicVolume = 3;
    g_app.soundVolume = 8;
    g_app.fullscreen = true;
    boxes->openBox(5);
    ExpectBoxMatches("options_box");
}

TEST_F(BoxGolden, PlayersBox) {
    for (const char* name : {"Anna", "Bertil", "Cecilia"}) {
        g_app.playerName.assign(Wide(name));
        ASSERT_TRUE(state.saveSlot(++g_app.currentSlot));
    }
    g_app.currentSlot = 2;
    boxes->openBox(3);
    ExpectBoxMatches("players_box");
}

}  // namespace
