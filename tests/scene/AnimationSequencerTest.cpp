// Frame sequencing of 2D animations: the flags and the frame sequences they play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/AnimationSequencer.h"

namespace {

// Records what the sequencer asks of its animation.
class RecordingHost : public AnimationHost {
public:
    std::vector<int> shown;  // every ShowFrame; -1 stands for "no picture"
    int notices = 0;
    int restarts = 0;
    std::vector<bool> soundFrames;  // SoundFrameReached(playWanted) calls
    // Below every frame number the tests use, including the -1 a hidden animation rests on, so no
    // frame counts as the sound's frame unless a test sets one.
    std::int16_t soundFrame = -100;

    void ShowFrame(std::int16_t frame) override {
        // Drops numbers outside 0 to 9, so a -1 in the record can come from ShowNoPicture alone.
        if (frame >= 0 && frame < 10) shown.push_back(frame);
    }
    void ShowNoPicture() override { shown.push_back(-1); }
    std::int16_t SoundStartFrame() const override { return soundFrame; }
    void RestartSound() override { ++restarts; }
    void SoundFrameReached(bool playWanted) override { soundFrames.push_back(playWanted); }
    void NotifyPlayDone() override { ++notices; }
};

std::string Join(const std::vector<int>& frames) {
    std::string text;
    for (int frame : frames) text += (text.empty() ? "" : " ") + std::to_string(frame);
    return text;
}

// Ticks at the frame rate until the animation stops playing; returns the frames shown.
std::string PlayOut(AnimationSequencer& seq, RecordingHost& host) {
    // Frames shown earlier, by Rewind or by the click itself, are dropped. The cap of 1000 ticks
    // turns a sequence that never ends into a failed check instead of a hang; the longest one
    // expected takes 37.
    host.shown.clear();
    for (int i = 0; i < 1000 && seq.IsPlaying(); ++i) seq.Tick(host, 0.1f);
    return Join(host.shown);
}

AnimationSequencer TenFrames(std::uint32_t flags) {
    AnimationSequencer seq;
    seq.flags = flags;
    seq.frameCount = 10;
    return seq;
}

struct ClickCase {
    const char* name;
    std::uint32_t flags;
    std::int16_t loops;
    const char* frames;  // shown after the click, until it stops
    int restsOn;
    // 1 while playing forward, 3 once finished, 0 when at rest but not finished, as after an
    // increment or a click that stops a continuous animation.
    int state;
};

class AnimationClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(AnimationClick, PlaysTheSequenceOfItsFlags) {
    const ClickCase& c = GetParam();
    AnimationSequencer seq = TenFrames(c.flags);
    seq.loopCount = c.loops;
    RecordingHost host;
    seq.Rewind(host);
    ASSERT_EQ(seq.currentFrame, 0);
    seq.Click(host);
    // The sequences start with 1 because frame 0 is already on show when the click comes. Their
    // last entry is the extra tick after the final frame, which shows the picture to rest on: 0, 9
    // again or none.
    EXPECT_EQ(PlayOut(seq, host), c.frames);
    EXPECT_EQ(seq.currentFrame, c.restsOn);
    EXPECT_EQ(seq.playState, c.state);
    EXPECT_EQ(host.notices, 1);
}

// With kReverseWhenDone a loop is a pass up and a pass back, so two loops give 4 x 9 = 36 frames
// and the closing 0. Without it each further loop begins by showing frame 0, so three loops give 3
// x 9 frames, two wraps and the closing 0.
INSTANTIATE_TEST_SUITE_P(
    Flags, AnimationClick,
    ::testing::Values(
        ClickCase{"ClickedAlone", kPlayWhenClicked, 1, "1 2 3 4 5 6 7 8 9 0", 0, 3},
        ClickCase{"StayOnLastFrame", kPlayWhenClicked | kStayOnLastFrame, 1, "1 2 3 4 5 6 7 8 9 9",
                  9, 3},
        ClickCase{"ReverseWithTwoLoops", kPlayWhenClicked | kReverseWhenDone | kLoopAnimation, 2,
                  "1 2 3 4 5 6 7 8 9 8 7 6 5 4 3 2 1 0 1 2 3 4 5 6 7 8 9 8 7 6 5 4 3 2 1 0 0", 0,
                  3},
        ClickCase{"HideWhenDone", kPlayWhenClicked | kHideWhenDone, 1, "1 2 3 4 5 6 7 8 9 -1", -1,
                  3},
        ClickCase{"LoopThreeTimes", kPlayWhenClicked | kLoopAnimation, 3,
                  "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0", 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationSequencer, StayOnLastFrameRestartsFromZeroOnTheNextClick) {
    AnimationSequencer seq = TenFrames(kPlayWhenClicked | kStayOnLastFrame);
    RecordingHost host;
    seq.Rewind(host);
    seq.Click(host);
    PlayOut(seq, host);
    ASSERT_EQ(seq.currentFrame, 9);
    host.shown.clear();
    seq.Click(host);
    EXPECT_EQ(Join(host.shown), "0");  // back to frame 0 before it starts
    EXPECT_EQ(PlayOut(seq, host), "1 2 3 4 5 6 7 8 9 9");
}

// Rewind shows frame 0, so three increments of three cover frames 1 to 9 exactly. Each ends in
// state 0, not 3, and the next Start goes on from the frame reached.
TEST(AnimationSequencer, IncrementsPlayThreeFramesAndNotifyAfterEach) {
    AnimationSequencer seq = TenFrames(kPlayIncrementally);
    seq.framesPerIncrement = 3;
    RecordingHost host;
    seq.Rewind(host);
    const char* increments[] = {"1 2 3", "4 5 6", "7 8 9"};
    for (int i = 0; i < 3; ++i) {
        seq.Start(host);  // what the play command does
        EXPECT_EQ(PlayOut(seq, host), increments[i]);
        EXPECT_EQ(seq.playState, 0);
        EXPECT_EQ(host.notices, i + 1);
    }
}

TEST(AnimationSequencer, OnlyPlayOnceIgnoresClicksWhenFinished) {
    AnimationSequencer seq = TenFrames(kPlayWhenClicked | kOnlyPlayOnce);
    RecordingHost host;
    seq.Rewind(host);
    seq.Click(host);
    PlayOut(seq, host);
    seq.Click(host);
    EXPECT_FALSE(seq.IsPlaying());
}

TEST(AnimationSequencer, ClickWhilePlayingForwardDoesNothing) {
    AnimationSequencer seq = TenFrames(kPlayWhenClicked);
    RecordingHost host;
    seq.Rewind(host);
    seq.Click(host);
    seq.Tick(host, 0.1f);
    seq.Tick(host, 0.1f);
    // Comes on frame 2, after two ticks; a restart would put the frame back to 0.
    seq.Click(host);
    EXPECT_EQ(seq.currentFrame, 2);
    EXPECT_EQ(seq.playState, 1);
}

TEST(AnimationSequencer, ContinuousWrapsAndAClickStopsItOnTheStartFrame) {
    AnimationSequencer seq = TenFrames(kPlayWhenClicked | kPlayContinuously);
    seq.startFrame = 2;
    RecordingHost host;
    seq.Rewind(host);
    EXPECT_EQ(seq.playState, 1);  // starts on rewind
    // Seven ticks lead from 2 to 9, the eighth wraps to 0 and the twelfth shows 4. A wrap to the
    // start frame would end on 6 instead.
    for (int i = 0; i < 12; ++i) seq.Tick(host, 0.1f);
    EXPECT_EQ(seq.currentFrame, 4);  // 2 + 12 frames, wrapped after 9
    EXPECT_EQ(host.notices, 0);
    seq.Click(host);
    EXPECT_EQ(seq.currentFrame, 2);
    EXPECT_EQ(seq.playState, 0);
}

TEST(AnimationSequencer, ContinuousStartingOffShowsNoPicture) {
    AnimationSequencer seq = TenFrames(kPlayContinuously | kStartWithAnimationOff);
    RecordingHost host;
    seq.Rewind(host);
    EXPECT_EQ(Join(host.shown), "0 -1");
    EXPECT_EQ(seq.playState, 0);
}

TEST(AnimationSequencer, PlayAtIntervalStartsAgainAfterTheInterval) {
    AnimationSequencer seq = TenFrames(kPlayAtInterval);
    seq.playInterval = 1.0f;
    RecordingHost host;
    seq.Rewind(host);
    // Nine ticks make 0.9 seconds, short of the interval; the next one, of 0.11, brings the sum to
    // 1.01 so that rounding can't leave it just below 1.
    for (int i = 0; i < 9; ++i) seq.Tick(host, 0.1f);
    EXPECT_FALSE(seq.IsPlaying());
    seq.Tick(host, 0.11f);
    EXPECT_TRUE(seq.IsPlaying());
    PlayOut(seq, host);
    EXPECT_EQ(seq.playState, 3);
    for (int i = 0; i < 11; ++i) seq.Tick(host, 0.1f);
    EXPECT_TRUE(seq.IsPlaying());  // and again after another interval
}

TEST(AnimationSequencer, StartOnTheSoundFrameRestartsTheSound) {
    AnimationSequencer seq = TenFrames(kPlayWhenClicked);
    RecordingHost host;
    host.soundFrame = 0;
    seq.Rewind(host);
    seq.Start(host);
    EXPECT_EQ(host.restarts, 1);
    seq.Tick(host, 0.1f);
    seq.Start(host);  // on frame 1: no restart
    EXPECT_EQ(host.restarts, 1);
}

TEST(AnimationSequencer, TheSoundFrameHonoursTheSoundDirection) {
    struct Case {
        std::int16_t direction;
        std::vector<bool> expected;  // forward pass, then backward pass over frame 5
    };
    // The pass up and the pass back each reach frame 5 once, so the host gets two calls in every
    // case. The direction decides only the value passed: 0 wants the sound both ways, 1 on the way
    // up, 2 on the way back.
    for (const Case& c : {Case{0, {true, true}}, Case{1, {true, false}}, Case{2, {false, true}}}) {
        AnimationSequencer seq = TenFrames(kPlayWhenClicked | kReverseWhenDone | kLoopAnimation);
        seq.soundDirection = c.direction;
        RecordingHost host;
        host.soundFrame = 5;
        seq.Rewind(host);
        seq.Click(host);
        PlayOut(seq, host);
        EXPECT_EQ(host.soundFrames, c.expected) << "direction " << c.direction;
    }
}

TEST(AnimationSequencer, FramesOutsideTheSequenceStillEnd) {
    // A start frame past the last frame, and an animation without frames, end like any other.
    for (std::int16_t frames : {10, 0}) {
        AnimationSequencer seq = TenFrames(kPlayWhenClicked);
        seq.frameCount = frames;
        // Past the end for both counts, 10 and 0. If the animation didn't stop, the tick cap in
        // PlayOut would still return and the state check would fail.
        seq.startFrame = 15;
        RecordingHost host;
        seq.Rewind(host);
        seq.Click(host);
        PlayOut(seq, host);
        EXPECT_EQ(seq.playState, 3) << frames;
        EXPECT_EQ(host.notices, 1);
    }
}

TEST(AnimationSequencer, ARateOfZeroNeverAdvances) {
    AnimationSequencer seq = TenFrames(kPlayWhenClicked);
    seq.framesPerSecond = 0;
    RecordingHost host;
    seq.Rewind(host);
    seq.Click(host);
    // Ten seconds of ticks: at a rate of 0 a frame has no finite duration, so no amount of time
    // may complete one.
    for (int i = 0; i < 100; ++i) seq.Tick(host, 0.1f);
    EXPECT_EQ(seq.currentFrame, 0);
}

}  // namespace
