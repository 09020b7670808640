// The paintings screen: the shuffle hung in the frames, selecting and deselecting, the swap's
// slide and its duration, presses ignored meanwhile, the solution by swaps and by the skip
// button, and the solved scene as an inventory scene.
#include <gtest/gtest.h>

#include "PictureWorld.h"
#include "platform/Random.h"
#include "puzzles/PaintingsScreen.h"

namespace {

// The colour of a painting without a tint; selecting one lowers its green.
constexpr ColorValue kWhite{1, 1, 1, 1};

class PaintingsScreenTest : public ::testing::Test {
protected:
    // The files are numbered from 1 but the vector from 0, so paintings[0] is painting1.png, which
    // matches the numbers PaintingIn gives. The scene owns the objects and the vector only points
    // at them. The fixed seed makes the shuffle the same in each run.
    PaintingsScreenTest() {
        for (int p = 1; p <= PaintingFrames::kCount; ++p)
            world.AddPicture("scenes\\gallery\\painting" + std::to_string(p) + ".png", 110, 140,
                             0xFF806040);
        for (const char* sound : {"slide1", "slide2", "puzzle_solved"})
            world.AddSound(std::string("sounds\\") + sound + ".wav");
        world.Start();
        for (int p = 1; p <= PaintingFrames::kCount; ++p)
            paintings.push_back(
                &world.AddObject("scenes\\gallery\\painting" + std::to_string(p) + ".png", 0, 0));
        SeedRandom(11);
    }

    // The corner of the frame, as a press point inside it.
    static void PressFrame(PaintingsScreen& screen, int frame) {
        const FramePoint corner = PaintingFrames::FrameCorner(frame);
        screen.OnLeftDown(static_cast<int>(corner.x) + 5, static_cast<int>(corner.y) + 5);
    }
    // Goes from the frame to the painting that should hang there, and so catches a picture that
    // did not follow the order the frames report.
    void ExpectHungInFrames(const PaintingsScreen& screen) {
        for (int f = 0; f < PaintingFrames::kCount; ++f) {
            const SceneObject& painting = *paintings[screen.Frames().PaintingIn(f)];
            EXPECT_EQ(painting.position.x, PaintingFrames::FrameCorner(f).x) << f;
            EXPECT_EQ(painting.position.y, PaintingFrames::FrameCorner(f).y) << f;
        }
    }
    // Swaps frame by frame until every painting hangs in its own frame.
    void SolveBySwapping(PaintingsScreen& screen) {
        // Works from the first frame up. When frame f is reached, the frames before it already
        // hold their own paintings, so the holder found is a later one and the swap disturbs
        // nothing that is finished. If painting 0 hangs in frame 5, frames 0 and 5 are pressed and
        // frame 0 is done.
        for (int f = 0; f < PaintingFrames::kCount; ++f) {
            if (screen.Frames().PaintingIn(f) == f) continue;
            int holder = 0;
            while (screen.Frames().PaintingIn(holder) != f) ++holder;
            PressFrame(screen, f);
            PressFrame(screen, holder);
            // Ten steps of 0.1 make a full second, longer than the slide of two thirds. With less,
            // the next presses would fall into a running swap and be ignored.
            for (int step = 0; step < 10; ++step) screen.Update(0.1f);
        }
    }

    PictureWorld world;
    std::vector<Object2D*> paintings;
};

TEST_F(PaintingsScreenTest, AFreshShuffleHangsEveryPaintingInItsFrame) {
    PaintingsScreen screen;
    EXPECT_TRUE(screen.solveEnabled);
    EXPECT_EQ(screen.kind, Screen::kPlain);
    // The shuffle may leave a few paintings where they belong, up to this limit, but it must not
    // come out solved.
    EXPECT_LE(screen.Frames().InOwnFrame(), PaintingFrames::kMaxInOwnFrame);
    EXPECT_FALSE(screen.Frames().IsSolved());
    ExpectHungInFrames(screen);
}

TEST_F(PaintingsScreenTest, SelectionTintsAndASecondPressOnItClearsIt) {
    PaintingsScreen screen;
    // Looked up through the frame, since which painting hangs in frame 2 depends on the shuffle.
    SceneObject& first = *paintings[screen.Frames().PaintingIn(2)];
    PressFrame(screen, 2);
    nlohmann::json dump;
    screen.AddStateJson(dump);
    EXPECT_EQ(dump["selected"], 2);
    EXPECT_EQ(dump["frames"][2], screen.Frames().PaintingIn(2));
    EXPECT_FLOAT_EQ(first.diffuse.g, 0.62f);
    PressFrame(screen, 2);
    EXPECT_EQ(screen.Frames().Selected(), PaintingFrames::kNone);
    EXPECT_EQ(first.diffuse.g, kWhite.g);
    screen.OnLeftDown(400, 250);  // the empty centre of the grid
    EXPECT_EQ(screen.Frames().Selected(), PaintingFrames::kNone);
}

TEST_F(PaintingsScreenTest, TheSwapSlidesForTwoThirdsOfASecondAndIgnoresPresses) {
    PaintingsScreen screen;
    // Noted before the presses, because the swap exchanges what the two frames hold and the checks
    // below need the old order.
    const std::int16_t in0 = screen.Frames().PaintingIn(0), in7 = screen.Frames().PaintingIn(7);
    PressFrame(screen, 0);
    PressFrame(screen, 7);
    EXPECT_TRUE(screen.Frames().IsSwapping());
    // The tint goes as soon as the swap begins, not when it ends.
    EXPECT_EQ(paintings[in0]->diffuse.g, kWhite.g);
    const std::vector<std::string> sounds = world.SoundsPlaying();
    // One slide sound for the swap, and either of the two will do.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == "sounds\\slide1.wav" || sounds[0] == "sounds\\slide2.wav");

    // Frame 0 has its corner at (264, 12) and frame 7 at (552, 362). After half of the two thirds
    // of a second the paintings pass each other at (408, 187).
    screen.Update(1.0f / 3);  // half way
    EXPECT_FLOAT_EQ(paintings[in0]->position.x, (264 + 552) / 2.0f);
    EXPECT_FLOAT_EQ(paintings[in7]->position.y, (12 + 362) / 2.0f);
    PressFrame(screen, 3);
    EXPECT_EQ(screen.Frames().Selected(), 0);  // ignored
    // Brings the total to about 0.633 seconds, just short of 0.667. The 0.04 after it makes 0.673,
    // so the two steps enclose the moment the slide ends.
    screen.Update(0.3f);
    EXPECT_TRUE(screen.Frames().IsSwapping());
    screen.Update(0.04f);
    EXPECT_FALSE(screen.Frames().IsSwapping());
    EXPECT_EQ(screen.Frames().PaintingIn(0), in7);
    EXPECT_EQ(screen.Frames().PaintingIn(7), in0);
    ExpectHungInFrames(screen);
}

TEST_F(PaintingsScreenTest, TheSkipButtonEndsAsARealSolutionDoes) {
    std::vector<std::string> solvedBySwaps;
    {
        PaintingsScreen screen;
        SolveBySwapping(screen);
        EXPECT_TRUE(screen.Frames().IsSolved());
        EXPECT_EQ(screen.kind, Screen::kInventoryScene);
        EXPECT_FALSE(screen.solveEnabled);
        // Kept for comparison with the skip's commands further down. The queue is then emptied so
        // that the two endings do not mix.
        solvedBySwaps = world.Queued();
        world.queue.clearQueue();
    }
    // Clears the sounds left by the swaps, so that the skip can be shown to play the solved sound
    // and no slide.
    world.sounds->Update(0);
    world.sounds->Update(0);
    PaintingsScreen screen;
    // Leaves a painting selected and tinted when the skip comes, so the skip has to clear both the
    // selection and the tint.
    PressFrame(screen, 1);
    screen.Action(u"solve", {}, {});
    EXPECT_TRUE(screen.Frames().IsSolved());
    EXPECT_EQ(screen.Frames().Selected(), PaintingFrames::kNone);
    EXPECT_EQ(screen.kind, Screen::kInventoryScene);
    EXPECT_FALSE(screen.solveEnabled);
    for (const Object2D* painting : paintings) EXPECT_EQ(painting->diffuse.g, kWhite.g);
    ExpectHungInFrames(screen);
    std::vector<std::string> skipped = world.Queued();
    ASSERT_FALSE(skipped.empty());
    EXPECT_EQ(skipped.front(), "wait 1");
    // The leading wait is the one difference allowed between the two endings; with it removed the
    // lists must be equal.
    skipped.erase(skipped.begin());
    EXPECT_EQ(skipped, solvedBySwaps);
    EXPECT_EQ(solvedBySwaps.front(), "tag node3_puzzlestate +1");
    EXPECT_EQ(world.SoundsPlaying(), std::vector<std::string>{"sounds\\puzzle_solved.wav"});

    // Solved already: a second "solve" leaves the node's tag alone.
    world.queue.clearQueue();
    // The ending raises the tag by a step instead of setting a fixed value, so running it twice
    // would push the tag on, and the scene counts as solved only at 1.
    screen.Action(u"solve", {}, {});
    EXPECT_TRUE(world.Queued().empty());
}

TEST_F(PaintingsScreenTest, ASolvedPuzzleIsAnInventorySceneThatLeavesThePaintingsAlone) {
    world.state.setTag(u"node3_puzzlestate", 1);
    // A place that is no frame's corner, so a screen that hung the paintings again would be
    // noticed.
    paintings[0]->position = {30, 40, 0};
    PaintingsScreen screen;
    EXPECT_EQ(screen.kind, Screen::kInventoryScene);
    EXPECT_FALSE(screen.solveEnabled);
    EXPECT_TRUE(screen.Frames().IsSolved());
    EXPECT_EQ(paintings[0]->position.x, 30);
    PressFrame(screen, 0);
    EXPECT_EQ(screen.Frames().Selected(), PaintingFrames::kNone);

    world.state.setTag(u"node3_puzzlestate", 2);  // any other value shuffles again
    PaintingsScreen again;
    EXPECT_FALSE(again.Frames().IsSolved());
}

}  // namespace
