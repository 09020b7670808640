// The clue screen and the node puzzle screen mid-play, drawn by the software renderer headless
// over their scenes and compared with golden pictures (tests/ui/golden). They draw the Gui's texts
// (the level clock, the clue texts), so they are tested here, where the Gui is linked. The
// pictures are drawn here; only the golden PNGs are stored.
//
// On a mismatch the frame is written beside the build as <name>.actual.png; run with
// KELDMOOR_UPDATE_GOLDEN=1 to replace the golden pictures after checking those frames by eye.
#include <cmath>

#include "BoxWorld.h"
#include "puzzles/ClueScreen.h"
#include "puzzles/NodePuzzleScreen.h"
#include "support/GoldenPicture.h"

namespace {

std::uint32_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// A disc of one colour with a darker rim, transparent around it.
PixelFunction Disc(int size, int r, int g, int b) {
    return [=](int x, int y) -> std::uint32_t {
        const double d = std::hypot(x - (size - 1) / 2.0, y - (size - 1) / 2.0);
        if (d > size / 2.0 - 1) return 0;
        return d > size / 2.0 - 4 ? Rgb(r / 2, g / 2, b / 2) : Rgb(r, g, b);
    };
}

class PuzzleScreenGolden : public BoxWorldOf<GoldenPictureTest> {
protected:
    void SetUp() override {
        BoxWorldOf<GoldenPictureTest>::SetUp();
        // A study with the side panel's dark wood at the left.
        WritePicture("scenes\\study\\back.jpg", 800, 600, [](int x, int y) {
            if (x < 185) return Rgb(45 + y / 30, 30 + y / 40, 20);
            return Rgb(90 + int(20 * std::sin(x * 0.03)), 70 + y / 16, 55);
        });
        WriteTexts({{"interface.txt",
                     "key\ttext\r\nclue1\tThree seals are hidden in the study\r\n"
                     "clue2\tThe keeper read by the window\r\nmode2\tRelaxed\r\n"}});
        gui.reset();
        gui = std::make_unique<Gui>();  // again, with the texts and fonts on the window's device
        Add("scenes\\study\\back.jpg", 0, 0, 0);
    }

    Object2D& Add(const std::string& file, float x, float y, float z,
                  const char16_t* condition = u"") {
        auto picture = std::make_unique<Object2D>();
        EXPECT_TRUE(picture->SetName(Wide(file)));
        picture->position = {x, y, z};
        picture->visibilityCondition.assign(condition);
        picture->SetEnabled(true);
        return static_cast<Object2D&>(*scene.objects->Append(std::move(picture)));
    }

    void ExpectFrame(Screen& screen, const std::string& name) {
        RenderDevice& device = *g_renderDevice;
        device.Clear({0, 0, 0, 255});
        scene.Draw();
        screen.Draw();
        ExpectFrameMatchesGolden(device, name, "tests/ui/golden");
    }
};

TEST_F(PuzzleScreenGolden, ClueScreenWithItsClockAndBothClues) {
    state.setTag(u"timed_mode", 1);
    state.setTag(u"level_time", 755);
    WritePicture("scenes\\study\\seal.png", 40, 40, Disc(40, 190, 40, 40));
    Add("scenes\\study\\seal.png", 420, 330, 5);
    Add("scenes\\study\\seal.png", 610, 180, 5);
    ClueScreen screen;
    screen.Update(1.0f);  // one second gone: 12:34 left
    ExpectFrame(screen, "clue_screen_mid_play");
}

TEST_F(PuzzleScreenGolden, NodePuzzleScreenWithTwoOfThreePiecesInPlace) {
    // The scene shows each piece once its tag is set, as a node's puzzle does by its scripts.
    WritePicture("scenes\\study\\piece.png", 64, 64, Disc(64, 60, 120, 200));
    state.setTag(u"piece1", 1);
    state.setTag(u"piece3", 1);
    Add("scenes\\study\\piece.png", 300, 260, 5, u"tag piece1");
    Add("scenes\\study\\piece.png", 400, 260, 5, u"tag piece2");
    Add("scenes\\study\\piece.png", 500, 260, 5, u"tag piece3");
    state.setTag(u"current_node", 7);
    NodePuzzleScreen screen;
    screen.Update(0.02f);
    ExpectFrame(screen, "node_puzzle_mid_play");
}

}  // namespace
