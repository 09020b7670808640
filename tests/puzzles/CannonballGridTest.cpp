/*
 * Checks the board logic on its own, with no screen or scripts behind it. Most tests paint a fixed
 * board with BoardOf, press or flag stones by cell index, and read the outcome from the return
 * value, state() and content(), or from the whole picture StatesOf gives. A cell index runs row by
 * row, so on the 9 x 9 board cell 12 is row 1, column 3. The tests of size, position and random
 * layout call SetNode themselves, since the node decides the width that the index depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "puzzles/CannonballGrid.h"

namespace {

// A node 1 board (9 x 9) from a picture, one text a row: '*' a cannonball, 'F' a flagged stone
// without one, '.' a covered stone.
CannonballGrid BoardOf(const std::vector<std::string>& rows) {
    // The order matters: SetNode fixes the 9 x 9 size that the index r * 9 + c relies on, the
    // cells follow, and the counting comes last.
    CannonballGrid grid;
    grid.SetNode(1);
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const char cell = rows[r][c];
            // A flagged stone gets content 0, so a picture cannot hold a flag on a cannonball; a
            // test that needs one has to call ToggleFlag.
            grid.SetCell(r * 9 + c, cell == 'F' ? kCellFlagged : kCellCovered,
                         cell == '*' ? CannonballGrid::kCannonball : 0);
        }
    }
    // The numbers can be worked out only when every cannonball is in place, because a stone also
    // counts those to its right and below it.
    grid.CountNeighbours();
    return grid;
}

// The board's states as a picture: 'o' uncovered, '#' covered, 'F' flagged.
std::vector<std::string> StatesOf(const CannonballGrid& grid) {
    std::vector<std::string> rows(grid.height(), std::string(grid.width(), '?'));
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        // The state itself is the index, so this holds only for a laid out board whose states are
        // uncovered 0, covered 1 and flagged 2.
        const char shown[] = {'o', '#', 'F'};
        rows[cell / grid.width()][cell % grid.width()] = shown[grid.state(cell)];
    }
    return rows;
}

TEST(CannonballGrid, GridSizeFollowsTheNodeAndTheNearestNodeOutsideOneToSix) {
    struct Case {
        int node, side, balls;
    };
    // Nodes 5 and 6 share one size. A node below 1 gets the board of node 1, and one above 6 the
    // board of node 6.
    const Case cases[] = {{1, 9, 10},  {2, 10, 15}, {3, 12, 22}, {4, 14, 30}, {5, 16, 40},
                          {6, 16, 40}, {0, 9, 10},  {-1, 9, 10}, {7, 16, 40}, {12, 16, 40}};
    for (const Case& c : cases) {
        CannonballGrid grid;
        grid.SetNode(c.node);
        EXPECT_EQ(grid.width(), c.side) << c.node;
        EXPECT_EQ(grid.height(), c.side) << c.node;
        EXPECT_EQ(grid.ballCount(), c.balls) << c.node;
        EXPECT_FALSE(grid.IsLaidOut());
    }
}

TEST(CannonballGrid, CellsStandOnAPitchOf34CentredRightOfThePanel) {
    CannonballGrid grid;
    grid.SetNode(1);
    EXPECT_EQ(grid.CellLeft(0), 323);  // (650 - 304) / 2 + 150
    EXPECT_EQ(grid.CellTop(0), 148);   // (600 - 304) / 2
    struct Case {
        int x, y, cell;
    };
    // A cell covers 32 pixels and the other 2 of the pitch are a gap that belongs to no cell: 323
    // to 354 is cell 0, 355 and 356 are nothing, 357 starts cell 1. The last cell starts at 323 +
    // 8 * 34 = 595 and so ends at 626.
    const Case cases[] = {{323, 148, 0},  {354, 179, 0},  {355, 148, -1}, {356, 148, -1},
                          {357, 148, 1},  {323, 182, 9},  {322, 148, -1}, {323, 147, -1},
                          {626, 451, 80}, {627, 451, -1}, {626, 452, -1}};
    for (const Case& c : cases) EXPECT_EQ(grid.CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    grid.SetNode(5);
    // Sixteen cells take 16 * 34 - 2 = 542 pixels, as there is no gap after the last one.
    EXPECT_EQ(grid.CellLeft(0), 150 + (650 - 542) / 2);
    EXPECT_EQ(grid.CellAt(grid.CellLeft(255), grid.CellTop(255)), 255);
}

TEST(CannonballGrid, TheFirstPressIsNeverOnACannonball) {
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        SeedRandom(seed);
        CannonballGrid grid;
        // The sixty seeds go through each node ten times, with the first press on changing cells:
        // seed 8 plays node 3 and presses 296 % 144 = 8.
        grid.SetNode(1 + seed % 6);
        const int first = static_cast<int>(seed * 37) % grid.cellCount();
        grid.LayOut(first);
        int balls = 0;
        for (int cell = 0; cell < grid.cellCount(); ++cell) {
            balls += grid.content(cell) == CannonballGrid::kCannonball;
            EXPECT_EQ(grid.state(cell), kCellCovered);
        }
        // Keeping the first stone free must not cost a cannonball, so the full number is still
        // expected.
        EXPECT_EQ(balls, grid.ballCount());
        EXPECT_NE(grid.Uncover(first), Uncovered::Cannonball) << seed;
    }
}

TEST(CannonballGrid, NeighboursCountTheCannonballsAroundThem) {
    const CannonballGrid grid =
        BoardOf({"*.*......", "*........", ".........", ".........", ".........", ".........",
                 ".........", "........*", ".......**"});
    // Cell 1 touches the cannonballs 0, 2 and 9. A stone on the edge simply has fewer neighbours.
    EXPECT_EQ(grid.content(1), 3);
    EXPECT_EQ(grid.content(9 + 1), 3);
    EXPECT_EQ(grid.content(18), 1);
    EXPECT_EQ(grid.content(3), 1);
    EXPECT_EQ(grid.content(4), 0);
    EXPECT_EQ(grid.content(7 * 9 + 7), 3);
}

TEST(CannonballGrid, AnEmptyStoneOpensItsAreaAndBorderButNoFlaggedStone) {
    CannonballGrid grid = BoardOf({".........", "...F.....", ".........", "*********", ".........",
                                   ".........", ".........", ".........", "........."});
    // The opening spreads through rows 0 and 1 and stops at row 2, whose stones have numbers.
    // Stone 12 is empty too, but its flag keeps it covered while the area opens all around it.
    EXPECT_EQ(grid.Uncover(0), Uncovered::Empty);
    const std::vector<std::string> opened = {"ooooooooo", "oooFooooo", "ooooooooo",
                                             "#########", "#########", "#########",
                                             "#########", "#########", "#########"};
    EXPECT_EQ(StatesOf(grid), opened);
    EXPECT_EQ(grid.content(18), 2);  // the numbered border above the cannonballs

    // The flag taken away, the next empty stone uncovered opens the stone it had kept.
    EXPECT_TRUE(grid.ToggleFlag(12));
    EXPECT_EQ(grid.state(12), kCellCovered);
    // Stone 80 lies below the row of cannonballs, which the opening cannot cross, yet stone 12
    // above them opens as well. A covered stone next to an open empty one is therefore caught
    // wherever on the board the press was.
    EXPECT_EQ(grid.Uncover(80), Uncovered::Empty);
    EXPECT_EQ(grid.state(12), kCellUncovered);
    EXPECT_EQ(StatesOf(grid)[4], "ooooooooo");
}

TEST(CannonballGrid, FlagsToggleOnCoveredStonesOnlyAndALeftPressUncoversThem) {
    CannonballGrid grid = BoardOf({"*........", ".........", ".........", ".........", ".........",
                                   ".........", ".........", ".........", "........."});
    EXPECT_TRUE(grid.ToggleFlag(1));
    EXPECT_EQ(grid.state(1), kCellFlagged);
    // A flag holds back only the spreading of an empty area; a press on the flagged stone itself
    // uncovers it.
    EXPECT_EQ(grid.Uncover(1), Uncovered::Number);
    EXPECT_EQ(grid.state(1), kCellUncovered);
    EXPECT_FALSE(grid.ToggleFlag(1));
    EXPECT_EQ(grid.state(1), kCellUncovered);
}

TEST(CannonballGrid, WinningWithoutFlagsFlagsTheCannonballs) {
    CannonballGrid grid = BoardOf({"*........", ".........", ".........", ".........", "....*....",
                                   ".........", ".........", ".........", "........*"});
    EXPECT_EQ(grid.Uncover(1), Uncovered::Number);
    // A check that finds safe stones still covered must leave the board as it is, so the
    // cannonball at 0 has no flag yet.
    EXPECT_FALSE(grid.CheckWin());
    EXPECT_EQ(grid.state(0), kCellCovered);
    EXPECT_EQ(grid.Uncover(2), Uncovered::Empty);  // opens every other safe stone
    ASSERT_TRUE(grid.CheckWin());
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        const bool ball = grid.content(cell) == CannonballGrid::kCannonball;
        EXPECT_EQ(grid.state(cell), ball ? kCellFlagged : kCellUncovered) << cell;
    }
}

TEST(CannonballGrid, ACannonballUncoversEveryCannonball) {
    CannonballGrid grid = BoardOf({"*.......*", ".........", ".........", ".........", ".........",
                                   ".........", ".........", ".........", "*.......F"});
    EXPECT_EQ(grid.Uncover(8), Uncovered::Cannonball);
    // The cannonballs are all uncovered, not just the pressed one, while the wrong flag on 80 and
    // the covered safe stone 1 stay as they were.
    for (int cell : {0, 8, 72}) EXPECT_EQ(grid.state(cell), kCellUncovered);
    EXPECT_EQ(grid.state(80), kCellFlagged);
    EXPECT_EQ(grid.state(1), kCellCovered);
    grid.NewGame();
    EXPECT_FALSE(grid.IsLaidOut());
    EXPECT_EQ(grid.state(80), kCellNotLaidOut);
}

}  // namespace
