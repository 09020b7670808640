// The anagram screen: stages from the tag, presses on the board's tiles, the solved stage's
// scripts and the skip.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "platform/WideFormat.h"
#include "puzzles/AnagramScreen.h"

namespace {

// The tag is set before any AnagramScreen exists because a screen already has its stage when its
// constructor returns, so each test builds its world first.
struct AnagramWorld : PuzzleWorld {
    explicit AnagramWorld(int puzzleState) {
        state.setTag(u"node1_puzzlestate", puzzleState);
        for (char16_t c = u'A'; c <= u'Z'; ++c) AddObject(FormatWide(u"block-%c.png", {c}));
        AddObject(u"board.png", 150.5f, 200, 640, 150);
    }
};

// The centre of the tile at the index.
void Press(AnagramScreen& screen, int index) {
    // Tiles are 50 wide and 67 high, so 25 and 30 in from the corner land well inside one.
    screen.OnLeftDown(screen.row().CharacterX(index) + 25, screen.row().RowY() + 30);
}

void RunSwap(AnagramScreen& screen, int a, int b) {
    Press(screen, a);
    Press(screen, b);
    // The cap of 100 frames, five seconds of slide, lets a swap that never ends fail the caller's
    // check instead of hanging the test.
    for (int frame = 0; frame < 100 && screen.row().sliding(); ++frame) screen.Update(0.05f);
}

TEST(AnagramScreen, TheTagChoosesTheStageAndTheBoardPlacesTheRow) {
    const struct {
        int tag;
        const char16_t* row;
    } cases[] = {{3, u"DEK POLE"}, {4, u"E DIXHAN D"}, {5, u"KE FINY T ADO"}};
    for (const auto& c : cases) {
        AnagramWorld world(c.tag);
        AnagramScreen screen;
        // Tags 3, 4 and 5 stand for stages 0, 1 and 2.
        EXPECT_EQ(screen.stage(), c.tag - 3);
        EXPECT_EQ(screen.row().current(), c.row);
        EXPECT_TRUE(screen.solveEnabled);
        EXPECT_EQ(screen.kind, Screen::kPlain);
    }
    AnagramWorld world(3);
    AnagramScreen screen;
    // The board spans 150.5 to 790.5 and the halves are dropped: 282 / 2 + 150 puts the first tile
    // at 291, and 83 / 2 + 200 puts the row at 241.
    EXPECT_EQ(screen.row().CharacterX(0), (790 - 358 - 150) / 2 + 150);
    EXPECT_EQ(screen.row().RowY(), (350 - 200 - 67) / 2 + 200);
}

TEST(AnagramScreen, PressesDuringASwapAreIgnoredAndASolvedStageRunsItsScripts) {
    AnagramWorld world(3);
    AnagramScreen screen;
    Press(screen, 0);
    // The blank is only 8 wide, so Press with its 25 would hit the tile after it; 4 stays on the
    // blank.
    screen.OnLeftDown(screen.row().CharacterX(3) + 4, screen.row().RowY() + 30);  // the blank
    EXPECT_EQ(screen.row().selected(), 0);
    Press(screen, 1);
    ASSERT_TRUE(screen.row().sliding());
    Press(screen, 5);
    Press(screen, 6);
    EXPECT_EQ(screen.row().selected(), 0);
    EXPECT_EQ(screen.row().other(), 1);
    // Twenty frames make one second, more than the roughly 0.56 a swap of neighbours takes.
    for (int frame = 0; frame < 20; ++frame) screen.Update(0.05f);
    EXPECT_EQ(screen.row().current(), u"EDK POLE");
    // A finished swap that leaves the row unsolved queues nothing.
    EXPECT_TRUE(world.Queued().empty());

    // "EDK POLE" to "OLD KEEP".
    for (auto [a, b] : {std::pair{0, 5}, {1, 6}, {2, 6}, {4, 6}, {6, 7}}) {
        // The row goes ODK PELE, OLK PEDE, OLD PEKE, OLD KEPE, OLD KEEP, so only the last swap
        // solves it.
        RunSwap(screen, a, b);
    }
    ASSERT_EQ(screen.row().current(), u"OLD KEEP");
    const std::vector<std::string> solved = {"wait .5",
                                             "fade out scroll_part1",
                                             "tag node1_puzzlestate +1",
                                             "letterbox scroll",
                                             "fade out",
                                             "action reset",
                                             "update",
                                             "fade in"};
    EXPECT_EQ(world.Queued(), solved);
}

TEST(AnagramScreen, TheSkipSolvesTheStageOnceWithTheSameScripts) {
    AnagramWorld world(5);
    AnagramScreen screen;
    Press(screen, 0);
    screen.Action(u"solve", u"", u"");
    // The second skip meets a solved row and must not queue the scripts again.
    screen.Action(u"solve", u"", u"");
    EXPECT_EQ(screen.row().current(), u"TO FIND A KEY");
    EXPECT_EQ(screen.row().selected(), -1);
    // The last stage leaves for the arch_puzzle scene where the first one resets the screen for
    // the next stage.
    const std::vector<std::string> solved = {
        "wait .5",          "wait .5",  "fade out scroll_part3", "tag node1_puzzlestate +1",
        "letterbox scroll", "fade out", "scene arch_puzzle",     "fade in"};
    EXPECT_EQ(world.Queued(), solved);

    // The next stage's scripts set the tag and reset the screen.
    world.state.setTag(u"node1_puzzlestate", 4);
    // The reset reads the tag anew, so 4 gives stage 1 with its unsolved start row.
    screen.Action(u"reset", u"", u"");
    EXPECT_EQ(screen.stage(), 1);
    EXPECT_EQ(screen.row().current(), u"E DIXHAN D");
    EXPECT_FALSE(screen.row().IsSolved());
}

}  // namespace
