// The puzzles' own rules, without a scene or a screen.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "puzzles/FigurinePedestals.h"
#include "puzzles/GemBoard.h"
#include "puzzles/LetterPieces.h"
#include "puzzles/PaintingFrames.h"
#include "puzzles/TombSequence.h"
#include "script/GameState.h"

namespace {

// Plays the rules of five puzzles on bare model objects and reads the outcome back from them, with
// no scene involved. Several tests run a table of cases, each holding a move and its expected
// result, with values picked on both sides of a limit. The shuffled puzzles draw from the shared
// random generator, so their tests call SeedRandom before Shuffle or Scatter to get a repeatable
// arrangement. The pedestals also exchange their contents with GameState, reading tags into the
// model and writing them back after the moves.
TEST(FigurinePedestals, HitRectanglesAndItemNames) {
    struct Case {
        int x, y, pedestal;
    };
    // The points lie on both sides of the outer edges: x 284 and 683 still hit while 283 and 684
    // miss, and y 66 and 185 hit while 65 and 186 miss. A miss gives -1.
    const Case cases[] = {{284, 66, 0},   {383, 185, 0},  {384, 100, 1}, {683, 100, 4},
                          {684, 100, -1}, {283, 100, -1}, {400, 65, -1}, {400, 186, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FigurinePedestals::PedestalAt(c.x, c.y), c.pedestal) << c.x << "," << c.y;
    EXPECT_EQ(FigurinePedestals::FigurineOfItem(u"figurine1"), 0);
    // Letter case does not matter, and the name counts from one while the result counts from zero,
    // so figurine 5 becomes 4. A number past the last figurine gives -1, just like an unrelated
    // item.
    EXPECT_EQ(FigurinePedestals::FigurineOfItem(u"FIGURINE5"), 4);
    EXPECT_EQ(FigurinePedestals::FigurineOfItem(u"figurine6"), -1);
    EXPECT_EQ(FigurinePedestals::FigurineOfItem(u"hammer"), -1);
}

TEST(FigurinePedestals, TagsKeepThePedestalsAndDamagedValuesReadEmpty) {
    GameState state;
    state.setTag(u"node9_index0", 3);
    state.setTag(u"node9_index2", 99);  // names no figurine
    state.setTag(u"node9_index4", 4);
    FigurinePedestals pedestals;
    // Pedestal 1 has no tag and pedestal 2 has a value out of range; both must come out as kEmpty,
    // so a bad tag never reaches the model as a figurine.
    pedestals.ReadTags(state);
    EXPECT_EQ(pedestals.At(0), 3);
    EXPECT_EQ(pedestals.At(1), FigurinePedestals::kEmpty);
    EXPECT_EQ(pedestals.At(2), FigurinePedestals::kEmpty);
    EXPECT_EQ(pedestals.At(4), 4);

    // Place returns what stood there before, so placing kEmpty is the way to lift a figurine:
    // pedestal 0 gives back its 3. Placing on the free pedestal 1 returns kEmpty.
    EXPECT_EQ(pedestals.Place(0, FigurinePedestals::kEmpty), 3);
    EXPECT_EQ(pedestals.Place(1, 1), FigurinePedestals::kEmpty);
    pedestals.WriteTags(state);
    // The emptied pedestal must overwrite its old tag value 3; if WriteTags skipped empty
    // pedestals, the lifted figurine would return on the next ReadTags.
    EXPECT_EQ(state.getTag(u"node9_index0"), -1);
    EXPECT_EQ(state.getTag(u"node9_index1"), 1);
    EXPECT_EQ(state.getTag(u"node9_index4"), 4);
    EXPECT_FALSE(pedestals.IsSolved());
    pedestals.SolveAll();
    EXPECT_TRUE(pedestals.IsSolved());
}

TEST(GemBoard, TheSolutionFitsEveryShapeWithoutAClash) {
    GemBoard board;
    board.ApplySolution();
    for (int s = 0; s < GemBoard::kCount; ++s) {
        // The solution is checked against the rules themselves, shape by shape and clash by clash,
        // so a change to the socket shapes, the neighbours or the solution that breaks their
        // agreement shows up here with the socket's number.
        EXPECT_EQ(GemBoard::ShapeOf(board.GemIn(s)), GemBoard::SocketShape(s)) << s;
        EXPECT_FALSE(board.Clashes(s)) << s;
    }
    EXPECT_TRUE(board.IsSolved());
}

TEST(GemBoard, RefusedDropsReturnAndTheTrayKeepsAGem) {
    // Gem 0 (shape 3) fits sockets 3, 6, 9 and 12; gem 5 shares its shape.
    struct Case {
        const char* what;
        int y, hitSocket;
        GemDrop drop;
        int socketAfter;
    };
    // Each case starts with gem 0 lifted from socket 3 and gem 5 in socket 9. In the last case the
    // hit socket 6 would fit, yet y 400 is in the lower area, and that decides first: the gem goes
    // to the tray.
    const Case cases[] = {
        {"fitting empty socket", 90, 6, GemDrop::Placed, 6},
        {"socket of another shape", 90, 0, GemDrop::Returned, 3},
        {"occupied socket", 90, 9, GemDrop::Returned, 3},
        {"no socket", 90, -1, GemDrop::Returned, 3},
        {"lower area", 400, 6, GemDrop::Tray, -1},
    };
    for (const Case& c : cases) {
        GemBoard board;
        ASSERT_EQ(board.Drop(0, 90, 3, -1), GemDrop::Placed);
        ASSERT_EQ(board.Drop(5, 90, 9, -1), GemDrop::Placed);
        // Lift empties the socket and returns its number. The caller has to keep it and hand it to
        // Drop, which uses it as the place to go back to when the drop is refused.
        const int from = board.Lift(0);
        EXPECT_EQ(from, 3);
        EXPECT_EQ(board.Drop(0, c.y, c.hitSocket, from), c.drop) << c.what;
        EXPECT_EQ(board.SocketOf(0), c.socketAfter) << c.what;
        // Whatever happens to gem 0, the gem already in socket 9 must not be pushed out or
        // overwritten.
        EXPECT_EQ(board.GemIn(9), 5) << c.what;
    }
    GemBoard board;
    EXPECT_EQ(board.Drop(0, 90, 0, -1), GemDrop::Returned);
    EXPECT_EQ(board.SocketOf(0), -1);  // came from the tray, goes back there
}

TEST(GemBoard, GreyMarksBothClashingGemsAndClearsWhenOneMoves) {
    GemBoard board;
    // Gems 0 and 1 share a colour; sockets 3 (shape 3) and 4 (shape 2) are neighbours.
    ASSERT_EQ(board.Drop(0, 90, 3, -1), GemDrop::Placed);
    EXPECT_FALSE(board.IsGrey(0));
    // The clash does not refuse the drop: the shape fits, so the gem is placed, and both gems of
    // the pair turn grey, including the one that was there first.
    ASSERT_EQ(board.Drop(1, 90, 4, -1), GemDrop::Placed);
    EXPECT_TRUE(board.IsGrey(0));
    EXPECT_TRUE(board.IsGrey(1));
    // A gem of another colour beside them stays white.
    ASSERT_EQ(board.Drop(4, 90, 0, -1), GemDrop::Placed);
    EXPECT_FALSE(board.IsGrey(4));
    // Lifting one gem of the pair must clear the mark on the other as well, though that one has
    // not moved.
    board.Lift(1);
    EXPECT_FALSE(board.IsGrey(0));
    EXPECT_FALSE(board.IsGrey(1));
    EXPECT_FALSE(board.IsSolved());
}

// Runs many seeds because one shuffle could meet the limit by luck. Each run checks two things:
// the result is a permutation, and at most two paintings hang in their own frames.
TEST(PaintingFrames, ShuffleLeavesAtMostTwoInTheirOwnFramesOverManySeeds) {
    int most = 0;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        SeedRandom(seed);
        PaintingFrames frames;
        frames.Shuffle();
        std::array<bool, PaintingFrames::kCount> seen{};
        for (int f = 0; f < PaintingFrames::kCount; ++f) {
            // No painting may appear twice; with as many frames as paintings, that also means none
            // is missing.
            ASSERT_FALSE(seen[frames.PaintingIn(f)]) << "seed " << seed;
            seen[frames.PaintingIn(f)] = true;
        }
        ASSERT_LE(frames.InOwnFrame(), 2) << "seed " << seed;
        most = std::max(most, frames.InOwnFrame());
    }
    EXPECT_EQ(most, 2);  // the limit is reached, not avoided altogether
}

TEST(PaintingFrames, SelectDeselectAndSwapTwoThirdsOfASecond) {
    PaintingFrames frames;
    SeedRandom(7);
    frames.Shuffle();
    // The shuffled contents are noted before the swap, as the test compares against them
    // afterwards and does not rely on what seed 7 produces.
    const std::int16_t in0 = frames.PaintingIn(0), in7 = frames.PaintingIn(7);
    EXPECT_EQ(frames.Press(0), FramePress::Selected);
    EXPECT_EQ(frames.Press(0), FramePress::Deselected);
    EXPECT_EQ(frames.Selected(), PaintingFrames::kNone);
    EXPECT_EQ(frames.Press(0), FramePress::Selected);
    EXPECT_EQ(frames.Press(7), FramePress::SwapStarted);
    // While two paintings are moving, a press on a third frame must not change the selection or
    // start another swap.
    EXPECT_EQ(frames.Press(3), FramePress::Ignored);
    EXPECT_FALSE(frames.Advance(1.0f / 3));
    // After half of the 2/3 s the corner is midway between the corners of frame 0 at (264, 12) and
    // frame 7 at (552, 362), which is (408, 187).
    const FramePoint half = frames.SwapCorner(false);
    EXPECT_FLOAT_EQ(half.x, (264 + 552) / 2.0f);
    EXPECT_FLOAT_EQ(half.y, (12 + 362) / 2.0f);
    // The time so far is 0.333 + 0.3 = 0.633 s, just short of 0.667 s, so the swap still runs. The
    // next 0.04 s brings it to 0.673 s, and that call alone reports the end.
    EXPECT_FALSE(frames.Advance(0.3f));
    EXPECT_TRUE(frames.Advance(0.04f));  // 2/3 s in all
    EXPECT_EQ(frames.PaintingIn(0), in7);
    EXPECT_EQ(frames.PaintingIn(7), in0);
    EXPECT_FALSE(frames.IsSwapping());
    EXPECT_EQ(frames.Selected(), PaintingFrames::kNone);
    EXPECT_EQ(frames.Other(), PaintingFrames::kNone);

    frames.HangInOrder();
    EXPECT_TRUE(frames.IsSolved());
    // Once the paintings hang in order, presses are ignored, so the solved picture cannot be
    // disturbed.
    EXPECT_EQ(frames.Press(0), FramePress::Ignored);
    EXPECT_EQ(PaintingFrames::FrameAt(408, 12), 1);
    EXPECT_EQ(PaintingFrames::FrameAt(517, 151), 1);
    EXPECT_EQ(PaintingFrames::FrameAt(400, 250), -1);  // the empty centre of the grid
}

TEST(TombSequence, PressesInOrderWrongFirstAndWrongLater) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        TombPressKind last;
        int lit, nextAfter;
    };
    // A wrong press resets the sequence to button 1, and lit tells how many buttons were lit
    // before it: 1, 2, 3 and then 5 gives 3. Pressing a lit button again counts as a miss too.
    // After the miss in 1, 3 the presses 1, 2 are right again, leaving 3 as the next button.
    const Case cases[] = {
        {"wrong first press", {4}, TombPressKind::WrongFirst, 0, 1},
        {"wrong fourth press", {1, 2, 3, 5}, TombPressKind::WrongLater, 3, 1},
        {"pressed again", {1, 1}, TombPressKind::WrongLater, 1, 1},
        {"whole sequence", {1, 2, 3, 4, 5, 6, 7, 8}, TombPressKind::Last, 0, 9},
        {"restart after a miss", {1, 3, 1, 2}, TombPressKind::Right, 0, 3},
    };
    for (const Case& c : cases) {
        TombSequence sequence;
        TombPress press;
        for (const int button : c.presses) press = sequence.Press(button);
        EXPECT_EQ(press.kind, c.last) << c.what;
        EXPECT_EQ(press.lit, c.lit) << c.what;
        EXPECT_EQ(sequence.NextButton(), c.nextAfter) << c.what;
    }
}

TEST(LetterPieces, SnapsBelowFiftyPixelsAndOnlyOnItsOwnPlace) {
    SeedRandom(3);
    LetterPieces pieces;
    pieces.Scatter();
    std::array<bool, LetterPieces::kCount> seen{};
    for (int i = 0; i < LetterPieces::kCount; ++i) seen[pieces.PieceNumber(i)] = true;
    // As many distinct numbers as pieces means that each number was dealt exactly once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), LetterPieces::kCount);

    const int piece = pieces.PieceNumber(0);
    const PixelPoint own = LetterPieces::PlaceCentre(piece);
    // The remainder wraps the last piece round to place 0, so the other place is valid for
    // whichever piece was dealt first.
    const PixelPoint other = LetterPieces::PlaceCentre((piece + 1) % LetterPieces::kCount);
    struct Case {
        const char* what;
        PixelPoint centre;
        bool snaps;
    };
    // The limit is the straight distance and excludes 50 itself: 30 and 40 give the root of 2500,
    // exactly 50, and do not snap. The snapping case stands last because the cases share one set
    // of pieces, and piece 0 must still be loose for the others.
    const Case cases[] = {
        {"50 pixels right", {own.x + 50, own.y}, false},
        {"30, 40 away (50)", {own.x + 30, own.y - 40}, false},
        {"another's place", other, false},
        {"49 pixels up", {own.x, own.y - 49}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pieces.Drop(0, c.centre), c.snaps) << c.what;
        EXPECT_EQ(pieces.IsPlaced(0), c.snaps) << c.what;
    }
    EXPECT_FALSE(pieces.AllPlaced());
    for (int i = 1; i < LetterPieces::kCount; ++i)
        EXPECT_TRUE(pieces.Drop(i, LetterPieces::PlaceCentre(pieces.PieceNumber(i))));
    EXPECT_TRUE(pieces.AllPlaced());

    EXPECT_EQ(LetterPieces::PlaceCentre(0).x, 321);
    // Places run in rows of four: 19 is column 3 of row 4, giving x 663 and y 529. The scatter
    // runs down columns of ten instead, so index 10 opens the second column and 19 is its tenth
    // row at y 545.
    EXPECT_EQ(LetterPieces::PlaceCentre(19).x, 321 + 3 * 114);
    EXPECT_EQ(LetterPieces::PlaceCentre(19).y, 73 + 4 * 114);
    EXPECT_EQ(LetterPieces::ScatterCentre(10).x, 761);
    EXPECT_EQ(LetterPieces::ScatterCentre(19).y, 50 + 9 * 55);
}

}  // namespace
