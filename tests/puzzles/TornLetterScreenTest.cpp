// The torn letter screen: the scatter, dragging a piece held right of the sidebar, the snap
// distance, a piece on another's place, placed pieces fixed, and the last snap solving at once.
#include <gtest/gtest.h>

#include <cstdio>

#include "PictureWorld.h"
#include "platform/Random.h"
#include "puzzles/DraggedPicture.h"
#include "puzzles/TornLetterScreen.h"

namespace {

// Drags letter pieces across a real screen object and checks where they end up, how they look and
// what the screen queues. Picture files count from 1 while piece numbers count from 0, so the
// first file is piece01.png. The fixture adds pictures and sounds, starts the world, and then puts
// one scene object per picture into it for the screen to use. A drag goes through press, pointer
// move, frame update and release, in that order.
std::string PiecePath(int k) {
    char name[64];
    std::snprintf(name, sizeof name, "scenes\\letter\\piece%02d.png", k);
    return name;
}

class TornLetterScreenTest : public ::testing::Test {
protected:
    TornLetterScreenTest() {
        for (int k = 1; k <= LetterPieces::kCount; ++k)
            world.AddPicture(PiecePath(k), 90, 90, 0xFFE0D0B0);
        for (const char* sound : {"letter", "puzzle_solved"})
            world.AddSound(std::string("sounds\\") + sound + ".wav");
        world.Start();
        for (int k = 1; k <= LetterPieces::kCount; ++k) world.AddObject(PiecePath(k), 0, 0);
        // Seeding comes before any screen exists, because creating the screen scatters the pieces.
        // Later screens in the same test continue the random sequence and get another arrangement.
        SeedRandom(5);
    }
    // Presses on the piece's centre, moves the pointer to the point, lets a frame pass and
    // releases there.
    static void DragPiece(TornLetterScreen& screen, int index, PixelPoint to) {
        // Pressing exactly on the centre leaves no offset between pointer and piece, so the
        // piece's centre should land on the release point itself.
        const PixelPoint from = CentreOf(*screen.PieceObjects()[index]);
        screen.OnLeftDown(from.x, from.y);
        // Update receives only the elapsed time, so the pointer position has to be in g_app before
        // the call.
        g_app.mouseX = static_cast<float>(to.x);
        g_app.mouseY = static_cast<float>(to.y);
        screen.Update(0.02f);
        screen.OnLeftUp(to.x, to.y);
    }
    static PixelPoint Offset(PixelPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

    PictureWorld world;
};

TEST_F(TornLetterScreenTest, ScatteredDimInTwoColumns) {
    TornLetterScreen screen;
    for (int i = 0; i < LetterPieces::kCount; ++i) {
        const SceneObject& piece = *screen.PieceObjects()[i];
        EXPECT_EQ(CentreOf(piece).x, LetterPieces::ScatterCentre(i).x) << i;
        EXPECT_EQ(CentreOf(piece).y, LetterPieces::ScatterCentre(i).y) << i;
        EXPECT_FLOAT_EQ(piece.diffuse.r, 0.75f);
        // The depths 0 to 9 belong to scattered pieces; a piece that was dragged and dropped loose
        // gets 10, and a placed one gets -100.
        EXPECT_GE(piece.position.z, 0);
        EXPECT_LE(piece.position.z, 9);
    }
    EXPECT_TRUE(screen.solveEnabled);
}

TEST_F(TornLetterScreenTest, SnapsOnlyCloserThanFiftyPixelsToItsOwnPlace) {
    struct Case {
        const char* what;
        int dx, dy;
        bool ownPlace, snaps;
    };
    // The first three rows are offsets from the piece's own place. The distance is measured
    // straight, so 30 and 40 make exactly 50 and do not snap. The last row drops the piece dead on
    // a wrong place.
    const Case cases[] = {
        {"49 pixels away", 49, 0, true, true},
        {"50 pixels away", 0, -50, true, false},
        {"30 and 40 pixels away", 30, 40, true, false},
        {"on another's place", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // Sounds of the case before would be counted in this one, as all cases share the world.
        world.sounds->Update(0);
        world.sounds->Update(0);
        TornLetterScreen screen;
        // Index 3 is a position in the scatter, and the piece lying there depends on the shuffle,
        // so its number must be asked for.
        const int number = screen.Pieces().PieceNumber(3);
        const int place = c.ownPlace ? number : (number + 1) % LetterPieces::kCount;
        const PixelPoint to = Offset(LetterPieces::PlaceCentre(place), c.dx, c.dy);
        DragPiece(screen, 3, to);
        const SceneObject& piece = *screen.PieceObjects()[3];
        EXPECT_EQ(screen.Pieces().IsPlaced(3), c.snaps) << c.what;
        EXPECT_EQ(screen.DraggedPiece(), -1) << c.what;
        // A snapped piece jumps to the exact centre of its place; otherwise it stays where it was
        // released, still dim and without a sound.
        const PixelPoint expected = c.snaps ? LetterPieces::PlaceCentre(number) : to;
        EXPECT_EQ(CentreOf(piece).x, expected.x) << c.what;
        EXPECT_EQ(CentreOf(piece).y, expected.y) << c.what;
        EXPECT_EQ(piece.position.z, c.snaps ? -100 : 10) << c.what;
        EXPECT_FLOAT_EQ(piece.diffuse.r, c.snaps ? 1.0f : 0.75f) << c.what;
        EXPECT_EQ(world.SoundsPlaying().size(), c.snaps ? 1u : 0u) << c.what;
    }
}

TEST_F(TornLetterScreenTest, ADraggedPieceStaysRightOfTheSidebar) {
    TornLetterScreen screen;
    DragPiece(screen, 0, {20, 700});
    // The pointer goes to x 20, but the centre stops at 165. With a picture 90 wide, that puts the
    // left edge at 165 - 45 = 120. Downwards it is the centre that is held, at 600.
    EXPECT_EQ(CentreOf(*screen.PieceObjects()[0]).x, 165);
    EXPECT_EQ(CentreOf(*screen.PieceObjects()[0]).y, 600);
}

TEST_F(TornLetterScreenTest, PlacedPiecesStayAndTheLastSnapSolvesAtOnce) {
    TornLetterScreen screen;
    const PixelPoint place = LetterPieces::PlaceCentre(screen.Pieces().PieceNumber(0));
    DragPiece(screen, 0, place);
    ASSERT_TRUE(screen.Pieces().IsPlaced(0));
    nlohmann::json dump;
    screen.AddStateJson(dump);
    EXPECT_EQ(dump["pieces"][0]["placed"], true);
    EXPECT_EQ(dump["pieces"][0]["x"], place.x);
    EXPECT_EQ(dump["pieces"][1]["placed"], false);
    // A placed piece must not be picked up again: the press starts no drag, and the release 200
    // pixels away leaves it where it is.
    screen.OnLeftDown(place.x, place.y);
    EXPECT_EQ(screen.DraggedPiece(), -1);
    screen.OnLeftUp(place.x + 200, place.y);
    EXPECT_EQ(CentreOf(*screen.PieceObjects()[0]).x, place.x);

    for (int i = 1; i < LetterPieces::kCount; ++i) {
        // Checked before every drag, the last one included, so nothing may be queued while a piece
        // is still loose.
        EXPECT_TRUE(world.Queued().empty()) << i;
        world.sounds->Update(0);  // the channels of the snaps before are free again
        world.sounds->Update(0);
        DragPiece(screen, i, LetterPieces::PlaceCentre(screen.Pieces().PieceNumber(i)));
    }
    // The final snap alone queues the whole ending, with no further click or action.
    EXPECT_EQ(world.Queued(),
              (std::vector<std::string>{"tag doc6_yeomanletter2", "letterbox yeomanletter2",
                                        "fade out", "node", "scene node7_map", "fade in"}));
    for (const SceneObject* piece : screen.PieceObjects()) {
        EXPECT_EQ(piece->fadeState, kFadeOut);
        // The pieces fade without a target to notify, so the ends of their fades report to nobody.
        EXPECT_EQ(piece->notifyTarget, nullptr);
    }
    const std::vector<std::string> sounds = world.SoundsPlaying();
    // Searched for rather than compared with the whole list, because the last snap may have its
    // own sound playing beside it.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds\\puzzle_solved.wav"), sounds.end());
}

}  // namespace
