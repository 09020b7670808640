// Scene events and music: the first true scene event, music chosen by conditions, looping
// object sounds against the music update.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/Random.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "scene/Object2D.h"
#include "support/SceneWorld.h"
#include "support/WaveBytes.h"

namespace {

class SceneMusic : public ::testing::Test {
protected:
    void SetUp() override {
        const auto tone = wavetest::Wave(2, 22050, 16, wavetest::ConstantStereo16(22050, 100, 100));
        for (const char* path : {"sound\\music\\hall.wav", "sound\\owl.wav", "sound\\fire.wav"})
            world.AddBytes(path, tone);
        world.Open();
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        ASSERT_EQ(sounds.Init(output), 0);
    }
    std::vector<std::string> Playing() const {
        std::vector<std::string> paths;
        for (const auto& channel : sounds.BusyChannels())
            paths.push_back(Utf16ToUtf8(channel.path));
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    SceneWorld world;
    SoundManager sounds;
    Scene scene;
    ScopedGlobal<Scene> sceneGlobal{g_currentScene, &scene};
};

TEST_F(SceneMusic, EveryTrueEntryPlaysOnceAndWantedLoopsKeepPlaying) {
    scene.music.Add(u"", u"sound\\music\\hall.wav");
    scene.music.Add(u"tag night", u"sound\\owl.wav");
    scene.music.Add(u"", u"SOUND\\MUSIC\\HALL.WAV");  // the same sound: it finds it playing
    scene.UpdateMusic();
    EXPECT_EQ(Playing(), std::vector<std::string>{"sound\\music\\hall.wav"});

    world.state.setTag(u"night", 1);
    scene.UpdateMusic();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"sound\\music\\hall.wav", "sound\\owl.wav"}));

    // A condition that turns false keeps its sound until the next music update.
    world.state.removeTag(u"night");
    EXPECT_EQ(Playing().size(), 2u);
    EXPECT_FALSE(scene.IsMusicWanted(u"sound\\owl.wav"));
    EXPECT_TRUE(scene.IsMusicWanted(u"Sound\\Music\\Hall.wav"));
    EXPECT_FALSE(scene.IsMusicWanted(u"sound\\music"));  // the whole path, not a part
    scene.UpdateMusic();
    EXPECT_EQ(Playing(), std::vector<std::string>{"sound\\music\\hall.wav"});
}

TEST_F(SceneMusic, ActivationStopsObjectLoopsTheMusicDoesNotWant) {
    for (const char* path : {"sound\\fire.wav", "sound\\owl.wav"}) {
        auto* object = scene.objects->CreateObject(kTagObject2D);
        object->soundFile.assign(Wide(path));
        object->soundLoop = true;
    }
    scene.music.Add(u"", u"sound\\owl.wav");
    scene.Activate();
    EXPECT_EQ(Playing(), std::vector<std::string>{"sound\\owl.wav"});

    // Hiding stops a looping sound, disabling any sound.
    auto* owl = (*scene.objects)[1];
    owl->Hide();
    EXPECT_TRUE(Playing().empty());
    auto* fire = (*scene.objects)[0];
    fire->soundLoop = false;
    sounds.PlaySound(u"sound\\fire.wav", false, nullptr);
    fire->Hide();
    EXPECT_EQ(Playing(), std::vector<std::string>{"sound\\fire.wav"});
    scene.Deactivate();
    EXPECT_TRUE(Playing().empty());
}

// The loops that stay are those the current scene wants, whichever scene updates its music.
TEST_F(SceneMusic, TheCurrentSceneDecidesWhichLoopsStop) {
    Scene other;
    other.music.Add(u"", u"sound\\owl.wav");
    scene.music.Add(u"", u"sound\\fire.wav");
    const struct {
        const char* name;
        Scene* current;
        std::vector<std::string> playing;
    } cases[] = {
        {"this scene is current", &scene, {"sound\\fire.wav"}},
        {"another scene is current", &other, {"sound\\fire.wav", "sound\\owl.wav"}},
        {"no scene is current",
         nullptr,
         {"sound\\fire.wav", "sound\\music\\hall.wav", "sound\\owl.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.StopLoopsNotIn(true, {});
        for (const char* path : {"sound\\music\\hall.wav", "sound\\owl.wav"})
            sounds.PlaySound(Wide(path), true, nullptr);
        g_currentScene = c.current;
        scene.UpdateMusic();
        EXPECT_EQ(Playing(), c.playing);
    }
}

// A seeded run draws the same random numbers every time: the wish for a sound evaluates the
// conditions of the entries in order, also those that name another sound.
TEST_F(SceneMusic, IsMusicWantedEvaluatesEveryConditionInTurn) {
    scene.music.Add(u"rand 1", u"sound\\owl.wav");
    scene.music.Add(u"rand 1", u"sound\\fire.wav");
    SeedRandom(7);
    std::vector<int> draws;
    for (int i = 0; i < 3; ++i) draws.push_back(RandomInt());
    const struct {
        const char16_t* path;
        bool wanted;
        int drawsTaken;
    } cases[] = {{u"sound\\owl.wav", true, 1},
                 {u"sound\\fire.wav", true, 2},
                 {u"sound\\none.wav", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        SeedRandom(7);
        EXPECT_EQ(scene.IsMusicWanted(c.path), c.wanted);
        EXPECT_EQ(RandomInt(), draws[std::size_t(c.drawsTaken)]);
    }
}

TEST_F(SceneMusic, OnlyTheFirstTrueSceneEventIsQueued) {
    scene.sceneEvents.Add(u"tag never", u"say a");
    scene.RunSceneEvent();
    EXPECT_TRUE(world.queue.commands().empty());
    scene.sceneEvents.Add(u"", u"say b");
    scene.sceneEvents.Add(u"", u"say c");
    scene.RunSceneEvent();
    ASSERT_EQ(world.queue.commands().size(), 1u);
    EXPECT_EQ(world.queue.commands().front().word1.view(), u"b");
}

}  // namespace
