// The gems screen: drops into sockets by shape, refused drops returning where the gem came from,
// the lower area, the colour rule's story once, the grey tint of clashing gems, and the ending
// by the last fitting gem, by the skip button and on a visit after the game was finished.
#include <gtest/gtest.h>

#include "PictureWorld.h"
#include "puzzles/DraggedPicture.h"
#include "puzzles/GemsScreen.h"

namespace {

using Commands = std::vector<std::string>;
// Side of the gem pictures and of the socket hotspots alike, so a gem whose corner is on a
// socket's corner covers it exactly.
constexpr int kGemSize = 40;
// Indexed by socket, giving the gem: kSolution[0] is 4, so gem 4 belongs in socket 0, and gem 0
// belongs in socket 6. Reading it the other way round would put gems into sockets of the wrong
// shape.
constexpr int kSolution[GemBoard::kCount] = {4, 3, 10, 9, 13, 7, 0, 6, 14, 12, 8, 1, 5, 2, 15, 11};
// The commands that close the game, in queue order. When the game ends during play, "wait 2" comes
// before them; on a later visit they stand alone.
const Commands kEnding{"tag node12_puzzlestate 2", "storybox node12_end", "fade out",
                       "scene mainmenu", "fade in"};

std::string GemPath(int g) {
    return "scenes\\gems\\gem" + std::to_string(g) + ".png";
}

PixelPoint SocketCentre(int socket) {
    const PixelPoint corner = GemBoard::SocketCorner(socket);
    return {corner.x + kGemSize / 2, corner.y + kGemSize / 2};
}

class GemsScreenTest : public ::testing::Test {
protected:
    // Pictures and sound are listed before Start opens the archives, and the scene's objects are
    // added after it. In the tray, gem 9 lands in column 1 of the second row, at (260, 480).
    GemsScreenTest() {
        for (int g = 0; g < GemBoard::kCount; ++g)
            world.AddPicture(GemPath(g), kGemSize, kGemSize, 0xFF3050C0);
        world.AddSound("sounds\\drop.wav");
        world.Start();
        for (int s = 0; s < GemBoard::kCount; ++s) {
            const PixelPoint corner = GemBoard::SocketCorner(s);
            world.AddHotspot({corner.x, corner.y, corner.x + kGemSize, corner.y + kGemSize});
        }
        // The tray: two rows of eight below the board.
        for (int g = 0; g < GemBoard::kCount; ++g)
            world.AddObject(GemPath(g), 200.0f + 60 * (g % 8), 420.0f + 60 * (g / 8));
    }
    // Grabs the gem by its centre, so after the move its centre is at the target point. The mouse
    // goes through g_app because Update takes just the time step, and Update has to run before the
    // release for the gem to follow the mouse.
    static void DragGem(GemsScreen& screen, int gem, PixelPoint to) {
        const PixelPoint from = CentreOf(*screen.Gem(gem));
        screen.OnLeftDown(from.x, from.y);
        g_app.mouseX = static_cast<float>(to.x);
        g_app.mouseY = static_cast<float>(to.y);
        screen.Update(0.02f);
        screen.OnLeftUp(to.x, to.y);
    }
    // Compares the board's record and the picture's corner separately: a gem could be registered
    // in a socket and still be drawn where it was let go.
    static void ExpectInSocket(const GemsScreen& screen, int gem, int socket, const char* what) {
        EXPECT_EQ(screen.Board().SocketOf(gem), socket) << what;
        EXPECT_EQ(screen.Gem(gem)->position.x, GemBoard::SocketCorner(socket).x) << what;
        EXPECT_EQ(screen.Gem(gem)->position.y, GemBoard::SocketCorner(socket).y) << what;
    }

    PictureWorld world;
};

TEST_F(GemsScreenTest, AGemGoesIntoAnEmptySocketOfItsShapeOrBackWhereItCameFrom) {
    // Gem 0 has shape 3 like sockets 3, 6, 9 and 12; gem 5 too.
    struct Case {
        const char* what;
        PixelPoint to;
        // -1 means that the gem is in no socket. A 3 means that it was refused and went back to
        // socket 3, where each case first puts it.
        int socketAfter;
    };
    const Case cases[] = {
        {"a fitting empty socket", SocketCentre(6), 6},
        {"a socket of another shape", SocketCentre(0), 3},
        {"an occupied socket", SocketCentre(9), 3},
        {"no socket on the board", {250, 380}, 3},
        {"the lower area", {500, 470}, -1},
    };
    for (const Case& c : cases) {
        // The screen is new for each case, but the gem pictures belong to the scene and stay where
        // the last case left them. DragGem therefore looks up a gem's present centre instead of
        // assuming its tray place.
        GemsScreen screen;
        DragGem(screen, 0, SocketCentre(3));
        DragGem(screen, 5, SocketCentre(9));
        // The two drags above made drop sounds of their own. Once these are gone, the one sound
        // expected below must come from the drop under test, which sounds the same whether
        // accepted or refused.
        world.sounds->Update(0);
        world.sounds->Update(0);
        DragGem(screen, 0, c.to);
        EXPECT_EQ(world.SoundsPlaying(), Commands{"sounds\\drop.wav"}) << c.what;
        EXPECT_EQ(screen.DraggedGem(), -1) << c.what;
        EXPECT_EQ(screen.Board().SocketOf(5), 9) << c.what;
        if (c.socketAfter >= 0) {
            ExpectInSocket(screen, 0, c.socketAfter, c.what);
        } else {
            EXPECT_EQ(screen.Board().SocketOf(0), -1) << c.what;
            EXPECT_EQ(CentreOf(*screen.Gem(0)).x, c.to.x) << c.what;
            EXPECT_EQ(CentreOf(*screen.Gem(0)).y, c.to.y) << c.what;
        }
    }
    GemsScreen screen;
    // A copy, taken before the drag, because the gem's own position changes while it moves. Gem 7
    // starts at (620, 420) and must return there.
    const Vec3 start = screen.Gem(7)->position;
    DragGem(screen, 7, SocketCentre(0));  // from the tray onto the wrong shape
    EXPECT_EQ(screen.Gem(7)->position.x, start.x);
    EXPECT_EQ(screen.Gem(7)->position.y, start.y);
    EXPECT_GT(screen.Gem(7)->position.z, 0);  // raised above the others when picked up
}

TEST_F(GemsScreenTest, AClashGreysBothGemsTellsTheRuleOnceAndClearsWhenOneMoves) {
    GemsScreen screen;
    DragGem(screen, 0, SocketCentre(3));
    EXPECT_TRUE(world.Queued().empty());
    DragGem(screen, 1, SocketCentre(4));  // the same colour beside it
    EXPECT_EQ(world.Queued(), (Commands{"tag node12_color", "storybox node12_color"}));
    for (const int gem : {0, 1}) EXPECT_FLOAT_EQ(screen.Gem(gem)->diffuse.r, 0.65f) << gem;
    nlohmann::json dump;
    screen.AddStateJson(dump);
    EXPECT_EQ(dump["sockets"][3], 0);
    EXPECT_EQ(dump["gems"][1]["socket"], 4);
    EXPECT_EQ(dump["gems"][1]["grey"], true);
    EXPECT_EQ(dump["gems"][2]["grey"], false);

    // Read while gem 1 lies in socket 4. Press and release use the same point, so the gem is
    // lifted and put straight back: both tints clear while it is in the hand and return with the
    // clash.
    const PixelPoint onGem1 = CentreOf(*screen.Gem(1));
    screen.OnLeftDown(onGem1.x, onGem1.y);
    for (const int gem : {0, 1}) EXPECT_FLOAT_EQ(screen.Gem(gem)->diffuse.r, 1.0f) << gem;
    screen.OnLeftUp(onGem1.x, onGem1.y);
    EXPECT_FLOAT_EQ(screen.Gem(0)->diffuse.r, 0.65f);

    // The queued tag command is not run by this test, so its effect is set by hand. The queue is
    // emptied too, or the old story would hide whether the next clash queued another.
    world.state.setTag(u"node12_color", 0);  // the story's script ran
    world.queue.clearQueue();
    DragGem(screen, 2, SocketCentre(0));  // another clash
    EXPECT_TRUE(world.Queued().empty());
    EXPECT_FLOAT_EQ(screen.Gem(2)->diffuse.r, 0.65f);
}

TEST_F(GemsScreenTest, TheLastFittingGemEndsTheGameWithBursts) {
    GemsScreen screen;
    // The queue must stay empty before each of the sixteen drops. A clash would queue the colour
    // story, so this also shows that filling the sockets in this order brings no two gems of one
    // colour together.
    for (int s = 0; s < GemBoard::kCount; ++s) {
        EXPECT_TRUE(world.Queued().empty()) << s;
        DragGem(screen, kSolution[s], SocketCentre(s));
    }
    EXPECT_TRUE(screen.Board().IsSolved());
    EXPECT_EQ(screen.effects.size(), static_cast<std::size_t>(GemBoard::kCount));
    Commands expected{"wait 2"};
    expected.insert(expected.end(), kEnding.begin(), kEnding.end());
    EXPECT_EQ(world.Queued(), expected);
}

TEST_F(GemsScreenTest, SkipAndAVisitAfterTheEndShowTheSolvedBoard) {
    {
        GemsScreen screen;
        // Leaves gem 0 loose in the lower area, so the skip has to move a gem that the player has
        // already handled.
        DragGem(screen, 0, {500, 470});
        screen.Action(u"solve", {}, {});
        for (int s = 0; s < GemBoard::kCount; ++s) ExpectInSocket(screen, kSolution[s], s, "skip");
        EXPECT_EQ(screen.effects.size(), static_cast<std::size_t>(GemBoard::kCount));
        EXPECT_EQ(world.Queued().front(), "wait 2");
    }
    // Sets up the state that the ending leaves, node12_puzzlestate at 2, and empties the queue so
    // that what follows comes from the second screen alone. That screen shows the solved board
    // with no bursts and no wait.
    world.queue.clearQueue();
    world.state.setTag(u"node12_puzzlestate", 2);
    GemsScreen again;
    for (int s = 0; s < GemBoard::kCount; ++s) ExpectInSocket(again, kSolution[s], s, "visit");
    EXPECT_TRUE(again.effects.empty());
    EXPECT_EQ(world.Queued(), kEnding);
    for (int g = 0; g < GemBoard::kCount; ++g) EXPECT_FLOAT_EQ(again.Gem(g)->diffuse.r, 1.0f);
}

}  // namespace
