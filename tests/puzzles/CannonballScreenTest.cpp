// The cannonball screen: the grid by node, presses that lay out, uncover and flag, the win and
// the loss with their scripts, and a new game.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "platform/Random.h"
#include "puzzles/CannonballScreen.h"

namespace {

// The point 16 pixels in from the corner is the middle of a 32 pixel cell. It is asked from the
// grid because the corner moves with the node's board size.
void LeftPress(CannonballScreen& screen, int cell) {
    screen.OnLeftDown(screen.grid().CellLeft(cell) + 16, screen.grid().CellTop(cell) + 16);
}
void RightPress(CannonballScreen& screen, int cell) {
    screen.OnRightDown(screen.grid().CellLeft(cell) + 16, screen.grid().CellTop(cell) + 16);
}

// Has to be declared before the screen: the screen takes its node from the tag while it is
// constructed, and the random numbers must be seeded before the first press lays out the board.
struct CannonballWorld : PuzzleWorld {
    explicit CannonballWorld(int node) {
        state.setTag(u"current_node", node);
        SeedRandom(5);
    }
};

TEST(CannonballScreen, TheFirstPressLaysOutTheBoardAroundIt) {
    CannonballWorld world(3);
    CannonballScreen screen;
    EXPECT_TRUE(screen.levelTimer);
    EXPECT_EQ(screen.grid().width(), 12);
    EXPECT_FALSE(screen.grid().IsLaidOut());
    RightPress(screen, 7);  // a flag before the board is laid out changes nothing
    EXPECT_FALSE(screen.grid().IsLaidOut());
    screen.OnLeftDown(0, 0);  // beside the grid
    EXPECT_FALSE(screen.grid().IsLaidOut());
    LeftPress(screen, 77);
    ASSERT_TRUE(screen.grid().IsLaidOut());
    EXPECT_EQ(screen.grid().state(77), kCellUncovered);
    EXPECT_NE(screen.grid().content(77), CannonballGrid::kCannonball);
    EXPECT_FALSE(screen.gameOver());
}

TEST(CannonballScreen, ACannonballLosesAndOnlyANewGameGoesOn) {
    CannonballWorld world(1);
    CannonballScreen screen;
    LeftPress(screen, 0);
    // The first press has laid out the board and is never a cannonball itself, so the search finds
    // one that is still covered.
    int ball = 0;
    while (screen.grid().content(ball) != CannonballGrid::kCannonball) ++ball;
    LeftPress(screen, ball);
    EXPECT_TRUE(screen.gameOver());
    EXPECT_EQ(world.Queued(), (std::vector<std::string>{"wait 1", "buttonbox 17 hintlose"}));
    // The first press may or may not have opened stone 1, so its state is compared with itself and
    // not with a fixed value.
    const std::int16_t before = screen.grid().state(1);
    LeftPress(screen, 1);
    RightPress(screen, 1);
    EXPECT_EQ(screen.grid().state(1), before);

    screen.Action(u"newgame", u"", u"");
    EXPECT_FALSE(screen.gameOver());
    EXPECT_FALSE(screen.grid().IsLaidOut());
}

TEST(CannonballScreen, UncoveringEverySafeStoneWinsAHintAndFlagsTheCannonballs) {
    CannonballWorld world(2);
    CannonballScreen screen;
    LeftPress(screen, 55);
    RightPress(screen, 55);  // an uncovered stone takes no flag
    EXPECT_EQ(screen.grid().state(55), kCellUncovered);
    // One press can open a whole area and so win early, which is why the loop also watches
    // gameOver() and passes over stones that are already open.
    for (int cell = 0; cell < screen.grid().cellCount() && !screen.gameOver(); ++cell) {
        if (screen.grid().content(cell) == CannonballGrid::kCannonball) {
            // The mix shows that the win adds the missing flags without toggling away those the
            // player has set.
            if (cell % 2 == 0) RightPress(screen, cell);  // some flags, some not
        } else if (screen.grid().state(cell) != kCellUncovered) {
            LeftPress(screen, cell);
        }
    }
    ASSERT_TRUE(screen.gameOver());
    for (int cell = 0; cell < screen.grid().cellCount(); ++cell) {
        const bool ball = screen.grid().content(cell) == CannonballGrid::kCannonball;
        EXPECT_EQ(screen.grid().state(cell), ball ? kCellFlagged : kCellUncovered) << cell;
    }
    // The exact list also proves that the win is scripted once, with the hint counted before the
    // box opens.
    EXPECT_EQ(world.Queued(), (std::vector<std::string>{"tag hint_count +1", "sounda bugle4",
                                                        "buttonbox 12 hintwin"}));
}

}  // namespace
