// The sound verbs and the shell's sound calls, run as the frame loop runs them: the update pass
// over the singletons (queue, then sound update and mixing), and the window's activation.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "app/SingletonInput.h"
#include "app/SingletonPasses.h"
#include "app/commands/EventCommands.h"
#include "script/GameState.h"

using namespace soundtest;

namespace {

constexpr float kDt = 1.0f / 60;

class SoundCommandsTest : public SoundFixture {
protected:
    SoundCommandsTest() {
        RegisterEventCommands(queue_);
        AddFiles({{"sounds\\ding.wav", Tone(0.1, 500, 500)},  // 2205 frames: 6 frames of mixing
                  {"sound\\music\\theme.mp3", Tone(0.05, 300, 300)}});
    }

    // Runs the script frame by frame; the frame (from 0) whose update pass set the tag "heard",
    // or -1 when none did within the frames.
    int FrameThatSetsTag(WStringView script, int frames = 60) {
        queue_.enqueueScript(script, nullptr);
        for (int frame = 0; frame < frames; ++frame) {
            passes_.Update(kDt);
            if (state_.getTag(u"heard") != -1) return frame;
        }
        return -1;
    }

    GameState state_;
    EventQueue queue_;
    SingletonPasses passes_;
};

TEST_F(SoundCommandsTest, SoundWaitsForTheNoticeAtTheSameFrameOnEveryRun) {
    // Frame 0 starts the sound; frames 0 to 5 mix its 2205 frames; frame 6's sound update sends
    // "sound"; frame 7 starts the next command.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start();
        state_.clearAll();
        EXPECT_EQ(FrameThatSetsTag(u"sound ding, tag heard 1"), 7);
        EXPECT_TRUE(manager().BusyChannels().empty());
    }
}

TEST_F(SoundCommandsTest, AScriptWaitingForASoundThatSomethingElseStopsGoesOn) {
    // An animation reaching its sound frame, or a hotspot the pointer leaves, stops its file
    // wherever it plays, the script's sound too.
    Start();
    queue_.enqueueScript(u"sound ding, tag heard 1", nullptr);
    passes_.Update(kDt);  // frame 0 starts the sound
    ASSERT_TRUE(manager().StopSound(u"sounds\\ding.wav"));
    passes_.Update(kDt);  // frame 1's sound update tells the queue
    passes_.Update(kDt);  // frame 2 starts the next command
    EXPECT_EQ(state_.getTag(u"heard"), 1);
    EXPECT_TRUE(manager().BusyChannels().empty());
}

TEST_F(SoundCommandsTest, VerbsThatCompleteAtOnce) {
    struct Case {
        const char16_t* script;
        int frame;
    };
    const Case cases[] = {
        {u"sounda ding, tag heard 1", 1},
        {u"sound nothing_here, tag heard 1", 1},  // not in the archive
        {u"sound ding.mp3, tag heard 1", 1},      // the given extension is kept
        {u"musica theme, tag heard 1", 1},
        {u"stop ding, tag heard 1", 1},
        {u"stop, tag heard 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.script));
        Start();
        queue_.clearQueue();
        state_.clearAll();
        EXPECT_EQ(FrameThatSetsTag(c.script), c.frame);
    }
}

TEST_F(SoundCommandsTest, LoopsMusicAndStop) {
    SoundManager& sounds = Start();
    queue_.enqueueScript(u"sounda ding loop, musica theme, sounda ding", nullptr);
    for (int frame = 0; frame < 3; ++frame) passes_.Update(kDt);
    auto busy = sounds.BusyChannels();
    ASSERT_EQ(busy.size(), 3u);
    EXPECT_EQ(busy[0].path, u"sounds\\ding.wav");
    EXPECT_TRUE(busy[0].looping);
    EXPECT_EQ(busy[1].path, u"sound\\music\\theme.mp3");
    EXPECT_TRUE(busy[1].looping);
    EXPECT_TRUE(busy[1].music);
    EXPECT_FALSE(busy[2].looping);

    // "stop" without a name stops nothing; with one, the lowest matching channel.
    queue_.enqueueScript(u"stop, stop DING", nullptr);
    for (int frame = 0; frame < 2; ++frame) passes_.Update(kDt);
    busy = sounds.BusyChannels();
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_EQ(busy[0].index, 1);
    EXPECT_EQ(busy[1].index, 2);
    // Long after, the loops still loop and the one-shot has gone.
    for (int frame = 0; frame < 60; ++frame) passes_.Update(kDt);
    busy = sounds.BusyChannels();
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0].path, u"sound\\music\\theme.mp3");
}

TEST_F(SoundCommandsTest, WithoutASoundManagerEveryRequestIsSkipped) {
    archives_ = std::make_unique<ArchiveManager>(folder_);
    ASSERT_EQ(g_soundManager, nullptr);
    EXPECT_EQ(
        FrameThatSetsTag(u"sound ding, musica theme, stop ding, sounda ding loop, tag heard 1"), 4);
}

TEST_F(SoundCommandsTest, LosingActivationPausesAndRegainingItResumesWithTheCurrentVolumes) {
    g_app.soundVolume = 10;
    SoundManager& sounds = Start();
    SingletonInput input([] {}, [](bool) {});
    queue_.enqueueScript(u"sound ding, tag heard 1", nullptr);
    passes_.Update(kDt);
    passes_.Update(kDt);
    input.Deactivated();
    const std::uint32_t at = sounds.channels()[0].buffer->Position();
    EXPECT_TRUE(sounds.channels()[0].paused);
    for (int frame = 0; frame < 30; ++frame)
        passes_.Update(kDt);  // paused sounds neither play nor end
    EXPECT_EQ(sounds.channels()[0].buffer->Position(), at);
    EXPECT_EQ(state_.getTag(u"heard"), -1);

    g_app.soundVolume = 0;
    input.Activated();
    EXPECT_FALSE(sounds.channels()[0].paused);
    EXPECT_TRUE(sounds.IsSoundPlaying(u"ding"));
    // The rest of the sound plays on (at volume 0 now) and the script goes on after it.
    int frames = 0;
    while (state_.getTag(u"heard") == -1 && frames < 60) {
        passes_.Update(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // 4 more frames of mixing, the notice, then the next command
}

}  // namespace
