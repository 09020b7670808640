// The tomb screen: the first phase answering "test", the button sequence with its sounds, lights
// and stories, the restart on leaving, and "solve".
#include <gtest/gtest.h>

#include "PictureWorld.h"
#include "puzzles/TombScreen.h"

namespace {

using Commands = std::vector<std::string>;

// Sets up a world in which the tomb's first phase is done, with node11_puzzlestate at 4, so that a
// new TombScreen takes button presses at once. Tests send actions to the screen and compare the
// commands it left in the queue; the commands are not run, so a tag change among them does not
// happen here.
class TombScreenTest : public ::testing::Test {
protected:
    TombScreenTest() {
        world.AddSound("sounds\\fade.wav");
        world.AddSound("sounds\\miss.wav");
        world.Start();
        world.state.setTag(u"node11_puzzlestate", 4);
    }
    // Clears what the press before left behind, so that the queue and the playing sounds show the
    // effect of this press alone. The two sound updates free the channels of sounds already
    // played.
    void Press(TombScreen& screen, int button) {
        world.queue.clearQueue();
        world.sounds->Update(0);
        world.sounds->Update(0);
        screen.Action(u"button", Wide(std::to_string(button)), {});
    }

    PictureWorld world;
};

TEST_F(TombScreenTest, TheButtonSequenceAsTheLastPressLeavesIt) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        const char* sound;
        Commands queued;  // by the last press
        int nextAfter;
    };
    // After a miss the pressed button goes out first, then the lit ones from the latest to the
    // earliest: 5, then 3, 2, 1. A wrong first press has no lit buttons to put out and gets a
    // story of its own. The last right press queues the solve action instead of solving directly.
    const Case cases[] = {
        {"a wrong first press",
         {2},
         "miss",
         {"fade in button2.jpg", "storybox tomb_first", "fade out button2.jpg"},
         1},
        {"1, 2, 3 and then 5",
         {1, 2, 3, 5},
         "miss",
         {"fade in button5.jpg", "storybox tomb_buttons", "fadea out button5.jpg",
          "fadea out button3.jpg", "fadea out button2.jpg", "fadea out button1.jpg"},
         1},
        {"a right press", {1, 2}, "fade", {"fade in button2.jpg"}, 3},
        {"the whole sequence",
         {1, 2, 3, 4, 5, 6, 7, 8},
         "fade",
         {"fade in button8.jpg", "action solve"},
         9},
    };
    for (const Case& c : cases) {
        TombScreen screen;
        for (const int button : c.presses) Press(screen, button);
        EXPECT_EQ(world.Queued(), c.queued) << c.what;
        EXPECT_EQ(world.SoundsPlaying(), Commands{std::string("sounds\\") + c.sound + ".wav"})
            << c.what;
        EXPECT_EQ(screen.Sequence().NextButton(), c.nextAfter) << c.what;
    }
}

TEST_F(TombScreenTest, LeavingMidSequenceStartsAgainAtButtonOne) {
    {
        // The inner scope stands for the visit: its end destroys the screen. Progress lives in the
        // screen object, so the next one begins at button 1 even though the world and its tags are
        // the same.
        TombScreen screen;
        Press(screen, 1);
        Press(screen, 2);
        nlohmann::json dump;
        screen.AddStateJson(dump);
        EXPECT_EQ(dump["nextButton"], 3);
    }
    TombScreen again;
    EXPECT_EQ(again.Sequence().NextButton(), 1);
    EXPECT_EQ(again.kind, Screen::kInventoryScene);
}

TEST_F(TombScreenTest, TestOpensTheSequenceOnlyAtFourAndSolveOpensThePassage) {
    world.state.setTag(u"node11_puzzlestate", 3);
    TombScreen screen;
    EXPECT_FALSE(screen.solveEnabled);
    // At 3 the action must do nothing at all: no story is queued and solving stays disabled.
    screen.Action(u"test", {}, {});
    EXPECT_TRUE(world.Queued().empty());
    EXPECT_FALSE(screen.solveEnabled);

    world.state.setTag(u"node11_puzzlestate", 4);
    // Changing the tag alone does not enable solving on an existing screen; the action reads the
    // tag again. Its name is matched without regard to case.
    screen.Action(u"TEST", {}, {});
    EXPECT_EQ(world.Queued(), Commands{"storybox tomb_chunksdone"});
    EXPECT_TRUE(screen.solveEnabled);
    EXPECT_TRUE(TombScreen().solveEnabled);  // entering with the pieces in place

    world.queue.clearQueue();
    screen.Action(u"solve", {}, {});
    EXPECT_EQ(world.Queued(), (Commands{"sounda passageopen", "tag node11_puzzlestate +1",
                                        "fade in tomb_open", "update"}));
    // Solving switches itself off at once, before the queued commands have run.
    EXPECT_FALSE(screen.solveEnabled);

    world.queue.clearQueue();
    // An action the screen does not know is ignored and leaves the queue empty.
    screen.Action(u"open", u"sesame", {});
    EXPECT_TRUE(world.Queued().empty());
}

}  // namespace
