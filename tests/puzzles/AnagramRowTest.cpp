#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "puzzles/AnagramRow.h"

namespace {

// A board of 600 x 200 at (100, 100): stage 0's row of seven letters and one blank is 358 wide.
AnagramRow RowOfStage(int stage) {
    AnagramRow row;
    row.SetBoard(100, 100, 700, 300);
    EXPECT_TRUE(row.SetUpStage(stage));
    return row;
}

// Swaps the two tiles and lets the slide run to its end.
void Swap(AnagramRow& row, int a, int b) {
    ASSERT_EQ(row.Press(a), AnagramPress::Selected);
    ASSERT_EQ(row.Press(b), AnagramPress::SwapStarted);
    while (!row.Advance(0.05f)) {
    }
}

TEST(AnagramStages, StartRowsHoldTheAnswersLettersWithTheBlanksInPlace) {
    struct Case {
        int length;
        std::vector<int> blanks;
    };
    const Case cases[] = {{8, {3}}, {10, {1, 8}}, {13, {2, 7, 9}}};
    for (int stage = 0; stage < kAnagramStageCount; ++stage) {
        SCOPED_TRACE(stage);
        const AnagramStage& s = AnagramStageAt(stage);
        ASSERT_EQ(s.start.size(), std::size_t(cases[stage].length));
        ASSERT_EQ(s.answer.size(), std::size_t(cases[stage].length));
        for (int i = 0; i < cases[stage].length; ++i) {
            const bool blank =
                std::count(cases[stage].blanks.begin(), cases[stage].blanks.end(), i);
            EXPECT_EQ(s.answer[i] == u' ', blank) << i;
            EXPECT_EQ(s.start[i] == u' ', blank) << i;
            if (!blank) {
                EXPECT_TRUE(s.answer[i] >= u'A' && s.answer[i] <= u'Z');
            }
        }
        WString start(s.start), answer(s.answer);
        EXPECT_NE(start, answer);
        std::sort(start.begin(), start.end());
        std::sort(answer.begin(), answer.end());
        EXPECT_EQ(start, answer);
    }
    AnagramRow row;
    EXPECT_FALSE(row.SetUpStage(3));
    EXPECT_FALSE(row.SetUpStage(-1));
    EXPECT_EQ(row.length(), 0);
    row.Solve();
    EXPECT_FALSE(row.IsSolved());
}

TEST(AnagramRow, TilesStandCentredOnTheBoardAndBlanksAreNoTiles) {
    const AnagramRow row = RowOfStage(0);  // "DEK POLE"
    EXPECT_EQ(row.CharacterX(0), 221);     // (700 - 358 - 100) / 2 + 100
    EXPECT_EQ(row.RowY(), 166);            // (200 - 67) / 2 + 100
    struct Case {
        int x, y, tile;
    };
    const Case cases[] = {
        {221, 166, 0},  {220, 166, -1}, {270, 232, 0},  {270, 233, -1},
        {221, 165, -1}, {271, 166, 1},  {371, 200, -1},  // the blank between the words
        {378, 200, -1}, {379, 200, 4},  {578, 200, 7},  {579, 200, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(row.TileAt(c.x, c.y), c.tile) << c.x << "," << c.y;
}

TEST(AnagramRow, PressesSelectDeselectAndSwap) {
    AnagramRow row = RowOfStage(0);
    EXPECT_EQ(row.Press(3), AnagramPress::Nothing);  // the blank
    EXPECT_EQ(row.Press(2), AnagramPress::Selected);
    EXPECT_EQ(row.Press(2), AnagramPress::Deselected);
    EXPECT_EQ(row.selected(), -1);

    // The right tile first: the left one of the pair still slides right.
    EXPECT_EQ(row.Press(5), AnagramPress::Selected);
    EXPECT_EQ(row.Press(1), AnagramPress::SwapStarted);
    EXPECT_EQ(row.selected(), 1);
    EXPECT_EQ(row.other(), 5);
    EXPECT_EQ(row.slideDistance(), 50 + 50 + 8 + 50);  // E, K, blank, P
    EXPECT_FLOAT_EQ(row.slideSpeed(), 1.0f + 0.1f * 5);

    // Presses during the swap do nothing.
    for (int i : {0, 1, 5, 7}) EXPECT_EQ(row.Press(i), AnagramPress::Nothing);
    EXPECT_FALSE(row.Advance(0.5f));
    EXPECT_FLOAT_EQ(row.SlideOffset(1), 158 * 0.75f);
    EXPECT_FLOAT_EQ(row.SlideOffset(5), -158 * 0.75f);
    EXPECT_FLOAT_EQ(row.SlideOffset(2), 0);
    EXPECT_TRUE(row.Advance(0.2f));
    EXPECT_EQ(row.current(), u"DOK PELE");
    EXPECT_FALSE(row.sliding());
    EXPECT_EQ(row.selected(), -1);
    EXPECT_EQ(row.other(), -1);
    EXPECT_EQ(row.current()[3], u' ');
}

TEST(AnagramRow, NeighboursSwapInAboutHalfASecond) {
    AnagramRow row = RowOfStage(0);
    row.Press(0);
    row.Press(1);
    EXPECT_FALSE(row.Advance(0.55f));
    EXPECT_TRUE(row.Advance(0.01f));
}

// Repeated letters: the row is compared letter by letter, so whichever of two equal tiles
// stands in a place, the row counts as the answer.
TEST(AnagramRow, AnyArrangementSpellingTheAnswerSolvesIt) {
    for (int stage = 0; stage < kAnagramStageCount; ++stage) {
        SCOPED_TRACE(stage);
        AnagramRow row = RowOfStage(stage);
        for (int i = 0; i < row.length() && !row.IsSolved(); ++i) {
            if (row.current()[i] == row.answer()[i]) continue;
            int j = i + 1;
            while (row.current()[j] != row.answer()[i]) ++j;
            Swap(row, i, j);
        }
        EXPECT_TRUE(row.IsSolved());
    }
    AnagramRow row = RowOfStage(0);
    row.Solve();
    ASSERT_TRUE(row.IsSolved());
    Swap(row, 5, 6);  // the two E of "OLD KEEP"
    EXPECT_TRUE(row.IsSolved());
}

TEST(AnagramRow, SolveDuringASwapEndsItWithTheAnswer) {
    AnagramRow row = RowOfStage(2);
    row.Press(0);
    row.Press(12);
    row.Solve();
    EXPECT_FALSE(row.sliding());
    EXPECT_EQ(row.selected(), -1);
    EXPECT_EQ(row.current(), u"TO FIND A KEY");
    EXPECT_TRUE(row.IsSolved());
}

}  // namespace
