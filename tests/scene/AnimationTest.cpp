// 2D animations as scene objects: frame files, the play notice, sounds and records.
#include <gtest/gtest.h>

#include "scene/Animation2D.h"
#include "support/ObjectTestWorld.h"
#include "support/SceneCoreSupport.h"

namespace {

Animation2D* g_played = nullptr;

// What the command play does (the real handler lives in the application).
VerbEnd PlayForTest(EventQueue& queue, const EventCommand&) {
    g_played->Start();
    g_played->notifyTarget = &queue;
    return VerbEnd::Waits;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        for (int i = 0; i < 3; ++i) {
            world.AddPicture("scenes\\anim\\fire0" + std::to_string(5 + i) + ".png", 16, 8,
                             colours[i]);
        }
        world.AddPicture("scenes\\anim\\fire09.png", 16, 8,
                         0xFFFFFFFF);  // after a gap: not a frame
        for (int i = 0; i < 10; ++i)
            world.AddPicture("scenes\\ten\\t0" + std::to_string(i) + ".png", 4, 4, 0xFF808080);
        world.AddPicture("scenes\\still.png", 4, 4, 0xFF123456);
        for (const char* name : {"h98", "h99", "h10"})
            world.AddPicture(std::string("scenes\\high\\") + name + ".png", 4, 4, 0xFF000000);
        world.AddBytes("sounds\\creak.wav", SilentWave(2.0f));
        world.Start();
        world.queue.verbs().set(u"play", PlayForTest);
    }

    // The first pixel of the picture the animation shows now.
    std::uint32_t ShownColour(const Animation2D& animation) {
        if (!animation.tiles) return 0;
        return world.device.Texture(animation.tiles->tile(0).texture)->pixels[0];
    }

    // Runs "play" on the animation through the queue, updating both at 10 frames a second.
    void Play(Animation2D& animation, int updates) {
        g_played = &animation;
        world.queue.enqueueScript(u"play", nullptr);
        world.queue.updateQueue(0.1f);
        ASSERT_TRUE(world.queue.isCommandRunning());
        for (int i = 0; i < updates; ++i) {
            animation.Update(0.1f);
            world.queue.updateQueue(0.1f);
        }
    }

    ObjectTestWorld world;
};

TEST_F(AnimationTest, ASequenceStartingAtFile05NumbersItsFramesFromZero) {
    Animation2D animation;
    ASSERT_TRUE(animation.SetName(u"scenes\\anim\\fire05.png"));
    EXPECT_EQ(animation.sequencer.frameCount, 3);  // 05, 06, 07: 08 is missing
    ASSERT_EQ(animation.frames.size(), 3u);
    EXPECT_EQ(animation.frames[0].number, 0);
    EXPECT_EQ(animation.frames[2].number, 2);
    EXPECT_EQ(animation.imageWidth, 16);
    animation.Rewind();
    EXPECT_EQ(ShownColour(animation), 0xFFFF0000u);  // frame 0 is the file "05"
    animation.Start();
    animation.Update(0.1f);
    EXPECT_EQ(ShownColour(animation), 0xFF00FF00u);
}

TEST_F(AnimationTest, ANameWithoutFrameNumberIsASingleFrameAndNumbersEndAt99) {
    Animation2D animation;
    EXPECT_TRUE(animation.SetName(u"scenes\\still.png"));
    EXPECT_EQ(animation.sequencer.frameCount, 1);
    EXPECT_TRUE(animation.SetName(u"scenes\\high\\h98.png"));
    EXPECT_EQ(animation.sequencer.frameCount, 2);  // 98 and 99; "100" would not fit
    EXPECT_FALSE(animation.SetName(u"scenes\\missing05.png"));
    EXPECT_EQ(animation.sequencer.frameCount, 0);
    EXPECT_FALSE(animation.SetName(u"x"));  // shorter than a number and an extension
}

TEST_F(AnimationTest, PlayWaitsForTheEndOfTheAnimation) {
    Animation2D animation;
    ASSERT_TRUE(animation.SetName(u"scenes\\ten\\t00.png"));
    animation.SetEnabled(true);
    Play(animation, 9);  // frames 1 to 9
    EXPECT_TRUE(world.queue.isCommandRunning());
    animation.Update(0.1f);  // past the end: finished, back on frame 0
    EXPECT_FALSE(world.queue.isCommandRunning());
    EXPECT_EQ(animation.notifyTarget, nullptr);
    EXPECT_EQ(animation.sequencer.currentFrame, 0);
}

TEST_F(AnimationTest, EachPlayOfAnIncrementalAnimationAdvancesThreeFramesAndNotifies) {
    Animation2D animation;
    ASSERT_TRUE(animation.SetName(u"scenes\\ten\\t00.png"));
    animation.sequencer.flags = kPlayIncrementally;
    animation.sequencer.framesPerIncrement = 3;
    animation.SetEnabled(true);
    for (int increment = 1; increment <= 3; ++increment) {
        Play(animation, 3);
        EXPECT_FALSE(world.queue.isCommandRunning()) << increment;
        EXPECT_EQ(animation.sequencer.currentFrame, 3 * increment);
    }
}

TEST_F(AnimationTest, ADisabledAnimationNeverNotifies) {
    Animation2D animation;
    ASSERT_TRUE(animation.SetName(u"scenes\\ten\\t00.png"));
    animation.SetEnabled(true);
    Play(animation, 2);
    animation.SetEnabled(false);  // its scene was left
    EXPECT_EQ(animation.notifyTarget, nullptr);
    for (int i = 0; i < 20; ++i) {
        animation.Update(0.1f);
        world.queue.updateQueue(0.1f);
    }
    EXPECT_EQ(animation.sequencer.playState, 3);  // it did finish
    EXPECT_TRUE(world.queue.isCommandRunning());  // but nobody was told
}

TEST_F(AnimationTest, StartOnTheSoundsStartFrameRestartsTheSound) {
    Animation2D animation;
    ASSERT_TRUE(animation.SetName(u"scenes\\ten\\t00.png"));
    animation.soundFile.assign(u"sounds\\creak.wav");
    animation.soundStartFrame = 0;
    animation.Start();
    ASSERT_NE(world.Channel(u"sounds\\creak.wav"), nullptr);
    world.sounds->MixFrame(0.5f);
    EXPECT_NEAR(world.Channel(u"sounds\\creak.wav")->positionSeconds, 0.5, 0.01);
    animation.Start();  // still on frame 0: the sound starts over
    EXPECT_NEAR(world.Channel(u"sounds\\creak.wav")->positionSeconds, 0.0, 0.01);
    EXPECT_EQ(world.sounds->BusyChannels().size(), 1u);
    animation.Update(0.1f);  // frame 1
    world.sounds->MixFrame(0.5f);
    animation.Start();  // not on the sound's frame: it plays on
    EXPECT_NEAR(world.Channel(u"sounds\\creak.wav")->positionSeconds, 0.5, 0.01);
}

TEST_F(AnimationTest, ReachingTheSoundFrameRestartsASoundThatDoesNotLoop) {
    Animation2D animation;
    ASSERT_TRUE(animation.SetName(u"scenes\\ten\\t00.png"));
    animation.sequencer.flags = kPlayContinuously;
    animation.soundFile.assign(u"sounds\\creak.wav");
    animation.soundStartFrame = 2;
    animation.Rewind();
    animation.Update(0.1f);
    animation.Update(0.1f);
    ASSERT_NE(world.Channel(u"sounds\\creak.wav"), nullptr);
    world.sounds->MixFrame(0.5f);
    for (int i = 0; i < 10; ++i) animation.Update(0.1f);  // round once more to frame 2
    EXPECT_NEAR(world.Channel(u"sounds\\creak.wav")->positionSeconds, 0.0, 0.01);
}

// A device reset loses the frames' textures: they come back, and so does the picture that was
// shown, whether a frame or no picture at all.
TEST_F(AnimationTest, ADeviceResetKeepsThePictureItShowed) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        int updates;           // after a Start, at 10 frames a second; -1: never started
        std::uint32_t colour;  // first pixel shown after the reset; 0 for no picture
    };
    const Case cases[] = {
        {"resting on frame 1", kPlayIncrementally, 1, 0xFF00FF00},
        {"staying on the last frame", kPlayWhenClicked | kStayOnLastFrame, 3, 0xFF0000FF},
        {"hidden when done", kPlayWhenClicked | kHideWhenDone, 3, 0},
        {"continuous, starting off", kPlayContinuously | kStartWithAnimationOff, -1, 0},
    };
    for (const Case& c : cases) {
        Animation2D animation;
        ASSERT_TRUE(animation.SetName(u"scenes\\anim\\fire05.png"));
        animation.sequencer.flags = c.flags;
        animation.Rewind();
        if (c.updates >= 0) animation.Start();
        for (int i = 0; i < c.updates; ++i) animation.Update(0.1f);
        animation.ReleaseDeviceObjects();
        EXPECT_TRUE(world.device.textures.empty()) << c.name;
        animation.RestoreDeviceObjects();
        EXPECT_EQ(animation.sequencer.frameCount, 3) << c.name;
        EXPECT_EQ(ShownColour(animation), c.colour) << c.name;
        animation.Start();
        animation.Update(0.1f);
        EXPECT_NE(animation.tiles, nullptr) << c.name << ": plays on after the reset";
    }
}

TEST_F(AnimationTest, TheAnimationChunkRoundTripsAndACutChunkKeepsTheDefaults) {
    Animation2D animation;
    animation.sequencer.flags = kPlayContinuously | kLoopAnimation;
    animation.sequencer.framesPerSecond = 25.0f;
    animation.sequencer.playInterval = 2.5f;
    animation.sequencer.loopCount = 4;
    animation.sequencer.framesPerIncrement = 2;
    animation.sequencer.startFrame = 3;
    animation.sequencer.soundDirection = 2;
    const std::vector<std::uint8_t> bytes = SaveRecord(animation);
    Animation2D loaded;
    LoadRecord(loaded, bytes);
    EXPECT_EQ(SaveRecord(loaded), bytes);
    EXPECT_EQ(loaded.sequencer.flags, kPlayContinuously | kLoopAnimation);
    EXPECT_EQ(loaded.sequencer.currentFrame, 3);  // rewound after loading
    EXPECT_EQ(loaded.sequencer.playState, 1);     // continuous: playing

    // A '2DSP' chunk that stores only its first three fields.
    std::vector<std::uint8_t> cut = bytes;
    const std::size_t chunk = cut.size() - (4 + 2 + 4 + 4 + 4 + 2 * 4);
    ASSERT_EQ(std::string(cut.begin() + chunk, cut.begin() + chunk + 4), "PSD2");
    cut[chunk + 4] = 3;
    cut.resize(chunk + 4 + 2 + 12);
    Animation2D partial;
    LoadRecord(partial, cut);
    EXPECT_EQ(partial.sequencer.playInterval, 2.5f);
    EXPECT_EQ(partial.sequencer.loopCount, 1);
    EXPECT_EQ(partial.sequencer.startFrame, 0);
}

}  // namespace
