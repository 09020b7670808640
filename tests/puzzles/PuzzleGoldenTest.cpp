// Each puzzle mid-play, drawn by the software renderer headless and compared with a golden
// picture: the scene, then the screen over it. The pictures are made here; only the golden PNGs
// are stored.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/GameWindow.h"
#include "platform/Random.h"
#include "platform/ScopedGlobal.h"
#include "puzzles/DraggedPicture.h"
#include "puzzles/FigurinesScreen.h"
#include "puzzles/GemsScreen.h"
#include "puzzles/PaintingsScreen.h"
#include "puzzles/TornLetterScreen.h"
#include "scene/Hotspot.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "support/PictureTestSupport.h"

namespace {

constexpr const char* kGoldenFolder = "tests/puzzles/golden";

// Packs an opaque colour, alpha in the top byte. The clamp matters because callers add shading
// without checking: 224 plus a light of 35 is 259, which would spill into the next channel and is
// stored as 255.
std::uint32_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// A wall of stone courses with the sidebar's dark panel at the left.
std::uint32_t Wall(int x, int y) {
    if (x < 185) return Rgb(40 + y / 30, 30 + y / 40, 24);
    // Courses are 40 pixels high and the odd ones shift by 30, half a block. A joint at x 240 in
    // course 0 therefore sits at x 210 in course 1.
    const int course = y / 40, offset = course % 2 ? 30 : 0;
    const bool joint = y % 40 < 2 || (x + offset) % 60 < 2;
    // The sine varies the stones by up to 12 either way, and y / 12 darkens the wall towards the
    // floor, by 49 at y 599.
    const int shade = 90 + int(12 * std::sin(x * 0.07 + course)) - y / 12;
    return joint ? Rgb(50, 45, 40) : Rgb(shade + 20, shade + 10, shade);
}

// Left and top edges count as inside, right and bottom do not, so rectangles that touch share no
// pixel.
bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

class PuzzleGolden : public GoldenPictureTest {
protected:
    void SetUp() override {
        GoldenPictureTest::SetUp();
        // The golden pictures depend on what the screens draw from the random numbers, such as the
        // order of the paintings. Another seed, or an extra draw before the screen is created,
        // calls for new golden files.
        SeedRandom(31);
    }

    // The picture file is written first because SetName must find it; a failed load is reported
    // here, not as a puzzling difference in the golden picture. The scene takes ownership, and the
    // reference lets the caller adjust the object afterwards.
    Object2D& Add(const std::string& file, int width, int height, const PixelFunction& pixel,
                  float x = 0, float y = 0, float z = 0) {
        WritePicture(file, width, height, pixel);
        auto picture = std::make_unique<Object2D>();
        EXPECT_TRUE(picture->SetName(Wide(file)));
        picture->position = {x, y, z};
        picture->enabled = true;
        return static_cast<Object2D&>(*scene.objects->Append(std::move(picture)));
    }
    void AddHotspot(HitRect area) {
        auto hotspot = std::make_unique<Hotspot>();
        hotspot->hitRect = area;
        hotspot->enabled = true;
        scene.objects->Append(std::move(hotspot));
    }
    void ExpectFrame(Screen& screen, const std::string& name) {
        RenderDevice& device = window->Device();
        // Starts from opaque black so that nothing left in the frame can show through. The scene
        // is drawn before the screen, which puts its own pieces on top.
        device.Clear({0, 0, 0, 255});
        scene.Draw();
        screen.Draw();
        ExpectFrameMatchesGolden(device, name, kGoldenFolder);
    }
    // With release false the piece stays in the hand at the target, which is how the tests catch a
    // screen in the middle of a drag. Update has to come after the mouse is moved, or the piece
    // would be drawn where it was grabbed.
    static void Drag(Screen& screen, PixelPoint from, PixelPoint to, bool release) {
        screen.OnLeftDown(from.x, from.y);
        g_app.mouseX = static_cast<float>(to.x);
        g_app.mouseY = static_cast<float>(to.y);
        screen.Update(0.02f);
        if (release) screen.OnLeftUp(to.x, to.y);
    }

    GameState state;
    EventQueue queue;
    Scene scene;
    // Declared after scene, so it is set up once the scene exists and is gone before the scene is
    // destroyed. Moving it above would reverse that.
    ScopedGlobal<Scene> sceneGlobal{g_currentScene, &scene};
};

TEST_F(PuzzleGolden, FigurinesWithThreeKnightsPlaced) {
    Add("scenes\\figurines\\hall.png", 800, 600, [](int x, int y) {
        for (int p = 0; p < 5; ++p) {
            // The plinth is 80 wide and the knight 100, so an inset of 10 centres it beneath the
            // figure.
            const int left = FigurinePedestals::KnightLeft(p) + 10;
            if (Inside(x, y, left, 186, 80, 30)) return Rgb(150 - (y - 186) * 2, 140, 120);
        }
        return Wall(x, y);
    });
    static constexpr std::uint32_t kArmour[5] = {0xFFB04030, 0xFF3070B0, 0xFF40A050, 0xFFC0A030,
                                                 0xFF8050A0};
    for (int k = 0; k < 5; ++k) {
        // Copied for the lambda, which needs the colour of this knight and captures it by value.
        const std::uint32_t armour = kArmour[k];
        Object2D& knight = Add("scenes\\figurines\\knight_" + std::to_string(k + 1) + ".png", 100,
                               120, [armour](int x, int y) {
                                   // A round head of radius 14 over a body that widens by a pixel
                                   // on either side for every four rows: half-width 12 at the top,
                                   // 28 at y 100. The rest is fully transparent, so the hall shows
                                   // around the knight.
                                   const double head = std::hypot(x - 50, y - 22);
                                   if (head < 14) return 0xFFD0D0D8u;
                                   if (y > 36 && std::abs(x - 50) < 12 + (y - 36) / 4)
                                       return armour;
                                   return 0x00000000u;
                               });
        knight.shown = false;  // the screen draws the knights on their pedestals
    }
    // Set before the screen is created, which takes its pedestals from the tags. Figurines 0 and 4
    // stand in their own places but 3 is on pedestal 2, and two pedestals are empty, so the puzzle
    // is still open.
    state.setTag(u"node9_index0", 0);
    state.setTag(u"node9_index2", 3);
    state.setTag(u"node9_index4", 4);
    FigurinesScreen screen;
    ExpectFrame(screen, "figurines_three_placed");
}

TEST_F(PuzzleGolden, GemsWithAClashAndAGemInTheHand) {
    Add("scenes\\gems\\board.png", 800, 600, [](int x, int y) {
        for (int s = 0; s < GemBoard::kCount; ++s) {
            const PixelPoint c = GemBoard::SocketCorner(s);
            // A square of 46 around the 40 of the socket leaves a rim 3 pixels wide on each side.
            if (Inside(x, y, c.x - 3, c.y - 3, 46, 46))
                return Inside(x, y, c.x, c.y, 40, 40) ? Rgb(30, 26, 22) : Rgb(170, 150, 90);
        }
        if (y >= GemBoard::kTrayTop) return x < 185 ? Wall(x, y) : Rgb(60, 40, 30 + (y - 400) / 8);
        return Wall(x, y);
    });
    static constexpr std::uint32_t kColours[4] = {0xFFE03030, 0xFF30A0E0, 0xFF40D060, 0xFFE0C040};
    for (int g = 0; g < GemBoard::kCount; ++g) {
        // Colour and shape are asked of GemBoard, not listed again here, so the pictures agree
        // with the rules that decide fits and clashes.
        const std::uint32_t colour = kColours[GemBoard::ColourOf(g)];
        const int shape = GemBoard::ShapeOf(g);
        Add(
            "scenes\\gems\\gem" + std::to_string(g) + ".png", 40, 40,
            [colour, shape](int x, int y) {
                // Distances from the centre make the outlines symmetrical. Shape 4 narrows towards
                // its sides, and the last branch, taken for any other number, widens instead.
                const int dx = std::abs(x - 20), dy = std::abs(y - 20);
                const bool in = shape == 1   ? dx + dy < 19
                                : shape == 2 ? std::hypot(dx, dy) < 18
                                : shape == 3 ? dx < 16 && dy < 16
                                : shape == 4 ? dy < 18 - dx / 2
                                             : dx < 18 && dy < 10 + dx / 3;
                if (!in) return 0x00000000u;
                // Light falls across the gem from 40 at the top left corner to 1 at the bottom
                // right, so it brightens the base colour and does not darken it.
                const int light = 40 - (x + y) / 2;
                return Rgb(int((colour >> 16) & 0xFF) + light, int((colour >> 8) & 0xFF) + light,
                           int(colour & 0xFF) + light);
            },
            215.0f + 72 * (g % 8), 440.0f + 70 * (g / 8));
    }
    // The sockets have to be in the scene before the screen is created, in the same order as their
    // numbers.
    for (int s = 0; s < GemBoard::kCount; ++s) {
        const PixelPoint c = GemBoard::SocketCorner(s);
        AddHotspot({c.x, c.y, c.x + 40, c.y + 40});
    }
    GemsScreen screen;
    auto centre = [](int socket) {
        const PixelPoint c = GemBoard::SocketCorner(socket);
        return PixelPoint{c.x + 20, c.y + 20};
    };
    // Gems 4 and 10 go into fitting sockets away from the clash, so the picture shows normal and
    // grey gems side by side. Gem 6 comes last because it is not let go, and another press would
    // interrupt its drag.
    Drag(screen, CentreOf(*screen.Gem(4)), centre(0), true);
    Drag(screen, CentreOf(*screen.Gem(0)), centre(3), true);
    Drag(screen, CentreOf(*screen.Gem(1)), centre(4), true);  // the same colour as gem 0: grey
    Drag(screen, CentreOf(*screen.Gem(10)), centre(2), true);
    Drag(screen, CentreOf(*screen.Gem(6)), {470, 300}, false);  // still in the hand
    ExpectFrame(screen, "gems_clash_and_drag");
}

TEST_F(PuzzleGolden, PaintingsHalfWayThroughASwap) {
    Add("scenes\\gallery\\wall.png", 800, 600, [](int x, int y) {
        for (int f = 0; f < PaintingFrames::kCount; ++f) {
            const FramePoint c = PaintingFrames::FrameCorner(f);
            // A border of 8 pixels around a painting of 110 by 140 makes the frame 126 by 156.
            if (Inside(x, y, int(c.x) - 8, int(c.y) - 8, 126, 156)) return Rgb(150, 110, 40);
        }
        return x < 185 ? Wall(x, y) : Rgb(110 - y / 20, 40, 50 + ((x / 16) % 2) * 8);
    });
    for (int p = 0; p < PaintingFrames::kCount; ++p) {
        const int hue = p * 32;
        Add("scenes\\gallery\\painting" + std::to_string(p + 1) + ".png", 110, 140,
            [hue, p](int x, int y) {
                // The light bar tells the paintings apart in the golden picture: it is 11 pixels
                // wide for p 0 and 35 for p 3.
                const bool mark = std::abs(x - 55) < 6 + 4 * p && std::abs(y - 70) < 6;
                return mark ? Rgb(240, 240, 230)
                            : Rgb(60 + hue, 180 - hue / 2, 90 + (y * 120) / 140);
            });
    }
    PaintingsScreen screen;
    auto press = [&screen](int frame) {
        const FramePoint c = PaintingFrames::FrameCorner(frame);
        screen.OnLeftDown(int(c.x) + 10, int(c.y) + 10);
    };
    press(1);
    press(6);
    // Half of the slide's two thirds of a second, so both paintings are caught between their
    // frames.
    screen.Update(1.0f / 3);
    press(3);  // ignored during the swap
    ExpectFrame(screen, "paintings_mid_swap");
}

TEST_F(PuzzleGolden, TornLetterWithPiecesPlacedAndOneInTheHand) {
    Add(
        "scenes\\letter\\desk.png", 800, 600,
        [](int x, int y) {
            // The darker area measures 456 by 570, room for the whole letter of four columns and
            // five rows of 114. The desk lies at z -1000, far below the pieces.
            if (Inside(x, y, 264, 16, 456, 570)) return Rgb(70, 50, 35);
            return x < 185 ? Wall(x, y) : Rgb(120 + int(10 * std::sin(y * 0.3)), 80, 45);
        },
        0, 0, -1000);
    for (int k = 0; k < LetterPieces::kCount; ++k) {
        char name[64];
        // File numbers start at 1 and have two digits, so k 0 gives piece01.png.
        std::snprintf(name, sizeof name, "scenes\\letter\\piece%02d.png", k + 1);
        const int column = k % 4, row = k / 4;
        Add(name, 114, 114, [column, row](int x, int y) {
            // Coordinates within the whole letter, so the writing runs on from one piece to the
            // next. The first pixel of k 5, column 1 and row 1, is (114, 114).
            const int gx = column * 114 + x, gy = row * 114 + y;
            // A line of ink is three rows high in every 28. The division by 9 cuts it into strokes
            // and leaves out one in five as a gap between words, and the margins are kept free.
            const bool ink =
                gy % 28 > 20 && gy % 28 < 24 && (gx / 9 + gy / 28) % 5 != 0 && gx > 20 && gx < 436;
            return ink ? Rgb(50, 40, 70) : Rgb(235 - gy / 20, 225 - gy / 20, 195);
        });
    }
    TornLetterScreen screen;
    // The index i is a position in the screen's list, while the place on the desk belongs to the
    // piece's number, so the number is looked up first. Using i for the place would be wrong
    // wherever the two differ.
    for (int i = 0; i < 6; ++i) {
        const PixelPoint place = LetterPieces::PlaceCentre(screen.Pieces().PieceNumber(i));
        Drag(screen, CentreOf(*screen.PieceObjects()[i]), place, true);
    }
    // Held without a release, so the golden picture also covers a piece in the hand beside the six
    // put in place.
    Drag(screen, CentreOf(*screen.PieceObjects()[12]), {520, 380}, false);
    ExpectFrame(screen, "tornletter_six_placed");
}

}  // namespace
