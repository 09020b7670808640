// The screen base: the level clock with its penalty, idle time and the tutorials, the credit
// popup, the effects and the remembered location.
#include <gtest/gtest.h>

#include "screens/ScreenBase.h"
#include "support/ScreenWorld.h"
#include "ui/Box.h"

namespace {

// A screen that shows the level clock, as a level does.
struct ClockScreen : ScreenBase {
    // The clock is switched on here, in the constructor, so each test below gets a running clock
    // just by creating the screen. Tests that don't look at the clock use ScreenBase itself.
    ClockScreen() { levelTimer = true; }
};

// The frames are lengths in seconds passed to Update one by one. The fraction is the part of a
// second already gathered before the first of them.
struct ClockCase {
    const char* name;
    float fraction, penalty;
    bool boxOpen;
    std::vector<float> frames;
    int expectedTimeLeft;  // from 100
};

class LevelClock : public ::testing::TestWithParam<ClockCase> {};

// The tags are set before the screen exists because it takes its time left from them when
// constructed. The fraction and the penalty are then written into the screen directly.
TEST_P(LevelClock, CountsWholeSecondsAtTheRightPace) {
    const ClockCase& c = GetParam();
    ScreenWorld world;
    world.state.setTag(u"timed_mode", 1);
    world.state.setTag(u"level_time", 100);
    ClockScreen screen;
    screen.secondFraction = c.fraction;
    screen.penaltyTime = c.penalty;
    world.SetBoxOpen(c.boxOpen);
    for (float dt : c.frames) screen.Update(dt);
    EXPECT_EQ(screen.timeLeft, c.expectedTimeLeft) << c.name;
}

// Splits a stretch of time into equal frames: 20 frames of 0.05 make one second.
std::vector<float> Frames(int count, float dt) {
    return std::vector<float>(count, dt);
}

// In the first case 0.7 + 2.5 gives 3.2, so three whole seconds go and 97 remain. In the third,
// one second of frames at ten times the pace takes 10 from 100. In the last, 250 seconds of frames
// are far more than the clock holds, and it must not go below 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelClock,
    ::testing::Values(
        ClockCase{"a long frame takes every whole second", 0.7f, 0, false, {2.5f}, 97},
        ClockCase{"a box stops the clock", 0, 0, true, Frames(100, 0.05f), 100},
        ClockCase{"a box does not stop a penalty", 0, 3, true, Frames(20, 0.05f), 90},
        // Three seconds of penalty at ten times the pace, then one more plain second.
        ClockCase{"a penalty takes about thirty seconds", 0, 3, false, Frames(80, 0.05f), 69},
        ClockCase{"the clock stops at zero", 0, 0, false, Frames(10, 25.0f), 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Each screen lives in its own block because its destructor writes the time left back to
// "level_time". The next block, or the check after it, depends on that value.
TEST(LevelClockRules, RunsOnlyTimedForAnUnfinishedLevelAndTimesOutOnce) {
    ScreenWorld world;
    world.state.setTag(u"level_time", 2);
    {
        ClockScreen relaxed;
        relaxed.Update(5.0f);
        EXPECT_EQ(relaxed.timeLeft, 2);
    }
    world.state.setTag(u"timed_mode", 1);
    // The finished state is taken from this tag at construction, where presence counts and not the
    // value, so 0 will do.
    world.state.setTag(u"level_done", 0);
    {
        ClockScreen finished;
        EXPECT_TRUE(finished.levelFinished);
        finished.Update(5.0f);
        EXPECT_EQ(finished.timeLeft, 2);
    }
    world.state.removeTag(u"level_done");
    world.state.removeTag(u"level_time");
    {
        // With the tag missing, timeLeft starts at -1, which stands for no clock. It must not
        // count down further, and writing it back leaves a tag that still reads as missing.
        ClockScreen noClock;
        noClock.Update(5.0f);
        EXPECT_EQ(noClock.timeLeft, -1);
    }
    EXPECT_EQ(world.state.getTag(u"level_time"), -1) << "written back as it was";
    // The screen before has just written -1 back, so the next one needs a real time again.
    world.state.setTag(u"level_time", 2);
    {
        ClockScreen running;
        running.Update(1.0f);
        EXPECT_EQ(running.timeLeft, 1);
    }
    EXPECT_EQ(world.state.getTag(u"level_time"), 1) << "the time left is kept";
}

// When the clock runs out, the timeout box 12 takes the place of the open box (which goes
// without closing, not under it); a box suspended under the open one stays where it is.
TEST(LevelClockRules, RunningOutReplacesTheOpenBoxWithTheTimeoutBox) {
    const struct {
        const char* name;
        std::vector<int> opened;  // boxes open before the clock runs out, the last on top
        int suspended;            // what stays under box 12 (0: nothing)
    } cases[] = {
        {"no box", {}, 0},
        {"a button box", {11}, 0},
        {"an options box over the menu", {6, 5}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWorld world;
        world.state.setTag(u"timed_mode", 1);
        world.state.setTag(u"level_time", 1);
        ClockScreen screen;
        screen.penaltyTime = 3;  // a penalty keeps the clock running under a box
        // The boxes open in list order. In the last case 6 opens first and is suspended when 5
        // opens over it, so only 5 may be replaced by the timeout box.
        for (const int number : c.opened) world.boxes.openBox(number, u"miss");
        // Four frames make 0.2 seconds, which the penalty turns into about 2, enough to use up the
        // one second left with a margin for rounding.
        for (int frame = 0; frame < 4; ++frame) screen.Update(0.05f);
        ASSERT_EQ(screen.timeLeft, 0);
        ASSERT_NE(world.boxes.current(), nullptr);
        EXPECT_EQ(world.boxes.current()->boxNumber, 12);
        const Box* under = world.boxes.suspended();
        EXPECT_EQ(under ? under->boxNumber : 0, c.suspended);
        const Box* timeout = world.boxes.current();
        // The clock is at zero for this frame too. Comparing the pointers shows that the same box
        // is still there and no second one took its place.
        screen.Update(1.0f);
        EXPECT_EQ(world.boxes.current(), timeout) << "it opens once";
    }
}

TEST(Pause, NothingOfTheScreenMovesUnderThePausePanel) {
    ScreenWorld world;
    world.state.setTag(u"timed_mode", 1);
    world.state.setTag(u"level_time", 100);
    ClockScreen screen;
    // A penalty runs even under an open box, so if the clock stands still here, that is due to the
    // pause and not to the box rule.
    screen.penaltyTime = 3;
    screen.popupFade = 1;
    world.boxes.showPause();
    // Without this check the expectations below could not be put down to the pause.
    ASSERT_NE(world.boxes.pauseState(), BoxManager::kNoPause);
    screen.Update(2.0f);
    EXPECT_EQ(screen.timeLeft, 100);
    EXPECT_FLOAT_EQ(screen.idleTime, 0);
    EXPECT_FLOAT_EQ(screen.penaltyTime, 3);
    EXPECT_FLOAT_EQ(screen.popupFade, 1);
}

TEST(IdleTime, GrowsOnlyWithoutABoxAndAPressResetsIt) {
    ScreenWorld world;
    ScreenBase screen;
    screen.Update(2.0f);
    EXPECT_FLOAT_EQ(screen.idleTime, 2.0f);
    world.SetBoxOpen(true);
    // A box holds the idle time where it is and doesn't reset it: the 2 seconds stay while 3 more
    // pass.
    screen.Update(3.0f);
    EXPECT_FLOAT_EQ(screen.idleTime, 2.0f);
    world.SetBoxOpen(false);
    screen.OnLeftDown(400, 300);
    EXPECT_FLOAT_EQ(screen.idleTime, 0.0f);
    // The time has to grow again first, or the right press would have nothing to reset.
    screen.Update(1.0f);
    screen.OnRightDown(400, 300);
    EXPECT_FLOAT_EQ(screen.idleTime, 0.0f);
}

// The kind selects the group of tutorials. Kinds 1 and 3 have some, while 0 and 2 show nothing in
// the cases below.
struct TutorialCase {
    std::int16_t kind;
    std::vector<std::pair<std::u16string, int>> tags;  // set before
    std::vector<std::string> shown;                    // one per idle period, in order
};

class Tutorials : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(Tutorials, EachIsShownOnceAfterTenIdleSecondsThenNothing) {
    const TutorialCase& c = GetParam();
    ScreenWorld world;
    for (const auto& [tag, value] : c.tags) world.state.setTag(tag, value);
    ScreenBase screen;
    screen.kind = c.kind;
    std::vector<std::string> shown;
    // Five periods are more than the longest expected list, which has two entries, so the
    // remaining periods show that nothing is repeated.
    for (int period = 0; period < 5; ++period) {
        // At 9.9 seconds the queue must still be empty. The next 0.1 completes the ten seconds.
        // This also holds in later periods only if the idle time starts again from zero after each
        // one.
        screen.Update(9.9f);
        EXPECT_TRUE(world.queue.commands().empty());
        screen.Update(0.1f);
        for (const std::string& command : world.Queued()) shown.push_back(command);
        // Emptied so that the next period's check for an empty queue sees only new commands.
        world.queue.clearQueue();
    }
    EXPECT_EQ(shown, c.shown);
}

// A tag that is present, even at 0, holds back its tutorial. For kind 3, "tutorial_use" also
// suppresses the inventory tutorial. The combine tutorial appears on node 2 with the geode in hand
// but not once the shard is there as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tutorials,
    ::testing::Values(
        TutorialCase{1, {}, {"buttonbox 11 tutorial_hint", "buttonbox 11 tutorial_crown"}},
        TutorialCase{1, {{u"tutorial_hint", 0}}, {"buttonbox 11 tutorial_crown"}},
        TutorialCase{3, {}, {"buttonbox 11 tutorial_cursor", "buttonbox 11 tutorial_inventory"}},
        TutorialCase{3, {{u"tutorial_use", 0}}, {"buttonbox 11 tutorial_cursor"}},
        TutorialCase{3,
                     {{u"current_node", 2}, {u"item_geode", 0}, {u"tutorial_use", 0}},
                     {"buttonbox 11 tutorial_cursor", "buttonbox 11 tutorial_combine"}},
        TutorialCase{
            3,
            {{u"current_node", 2}, {u"item_geode", 0}, {u"item_shard", 0}, {u"tutorial_use", 0}},
            {"buttonbox 11 tutorial_cursor"}},
        TutorialCase{0, {}, {}}, TutorialCase{2, {}, {}}));

// The missing "hint_count" reads -1, and the five credits are added to that, which gives 4.
// Without a popup object the call has to leave the tag alone.
TEST(CreditPopup, AwardsFiveHintsAndFloatsUpFromThePoint) {
    ScreenWorld world;
    ScreenBase screen;
    screen.AwardHintCredits(300, 20);
    EXPECT_EQ(world.state.getTag(u"hint_count"), -1) << "no popup, no credits";
    screen.creditPopup = std::make_unique<Object2D>();
    // The odd width shows how the popup is centred: half of 41 is taken as 20, so the point at x
    // 300 gives a left edge of 280.
    screen.creditPopup->imageWidth = 41;
    screen.AwardHintCredits(300, 20);
    EXPECT_EQ(world.state.getTag(u"hint_count"), 4);
    EXPECT_FLOAT_EQ(screen.popupX, 280);
    EXPECT_FLOAT_EQ(screen.popupY, 50);
    // The fade starts at 1 and loses one per second, so a quarter of a second leaves 0.75. The two
    // seconds that follow would take it below zero, where it must stop.
    screen.Update(0.25f);
    EXPECT_FLOAT_EQ(screen.popupFade, 0.75f);
    screen.Update(2.0f);
    EXPECT_FLOAT_EQ(screen.popupFade, 0.0f);
}

// An effect that finishes when told to.
struct ProbeEffect : EffectEmitter {
    explicit ProbeEffect(bool& done) : EffectEmitter(0, 0), done_(done) {}
    bool IsFinished() const override { return done_; }
    // A reference, so that the test can still finish the effect through its own flag after the
    // screen has taken ownership.
    bool& done_;
};

TEST(Effects, FinishedEffectsLeaveInOnePassAndTheOthersKeepTheirOrder) {
    ScreenWorld world;
    ScreenBase screen;
    bool done[3] = {false, false, false};
    // Plain pointers to effects the screen owns. Once the middle one has finished, its pointer is
    // stale and must not be used. The checks compare only the other two.
    EffectEmitter* kept[3];
    for (int i = 0; i < 3; ++i) {
        auto effect = std::make_unique<ProbeEffect>(done[i]);
        kept[i] = effect.get();
        screen.AddEffect(std::move(effect));
    }
    done[1] = true;
    screen.Update(0.1f);
    ASSERT_EQ(screen.effects.size(), 2u);
    EXPECT_EQ(screen.effects[0].get(), kept[0]);
    EXPECT_EQ(screen.effects[1].get(), kept[2]);
}

TEST(RememberLocation, KeepsTheSceneFileNameWithoutFolderAndExtension) {
    ScreenWorld world;
    world.scene.name.assign(u"scenes\\n1_chapel.hm2");
    // Called on the class, without any screen object. It works from the current scene alone.
    ScreenBase::RememberLocation();
    GameState::Value value;
    ASSERT_TRUE(world.state.getState(u"last_location", &value));
    EXPECT_EQ(Utf16ToUtf8(value.view()), "n1_chapel");
    // With no current scene the call must keep the stored value. The word "kept" is written first
    // so that an overwritten or emptied state would show.
    g_currentScene = nullptr;
    world.state.setState(u"last_location", u"kept");
    ScreenBase::RememberLocation();
    ASSERT_TRUE(world.state.getState(u"last_location", &value));
    EXPECT_EQ(Utf16ToUtf8(value.view()), "kept");
}

}  // namespace
