// The ten channels: what plays, the volumes in the mixed output, the dropped eleventh sound,
// the completion notices, damaged sounds, stopping by fragment, the scene's loops, and pause and
// resume.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundFixture.h"
#include "audio/SoundVolume.h"
#include "platform/NameMatch.h"

using namespace soundtest;
using wavetest::Chunk;
using wavetest::FormatBody;
using wavetest::Riff;

namespace {

// Drives a sound manager over the offline mixer and judges it by the samples it recorded, the
// state of its channels and the queue commands its notices complete. AddFiles writes the archives
// before Start opens them; PlaySound and Update then change the channels, MixFrame moves playback
// on by a given time, and Finish destroys the manager to close the recording before reading it.
// Anything asked of a manager must therefore come before Finish. Volumes come from the
// process-wide g_app, which the fixture restores after the test. Time passes just as the test
// states it, so positions can be checked to the frame: at 22050 Hz a 0.1 s tone is 2205 frames.
constexpr float kDt = 1.0f / 60;

// Leaves the started command running and sets up nothing that would end it, so when a command does
// complete, the manager's notice is what ended it.
VerbEnd WaitForNotice(EventQueue&, const EventCommand&) {
    return VerbEnd::Waits;
}

class SoundManagerTest : public SoundFixture {
protected:
    SoundManagerTest() { queue_.verbs().set(u"sound", &WaitForNotice); }

    // A running "sound" command that only the manager's notice completes, and a second one
    // behind it that would catch any further notice.
    void StartWaitingCommands() {
        queue_.enqueueCommand(u"sound");
        queue_.enqueueCommand(u"sound");
        // Zero time is enough to start the first command. It then blocks the second, which stays
        // unstarted until a later queue update finds the first one gone.
        queue_.updateQueue(0);
        ASSERT_TRUE(queue_.isCommandRunning());
    }
    // A completed command leaves the list, so the count follows from what remains: two left gives
    // 0, one left gives 1. This holds only while the list contains nothing but the two commands of
    // StartWaitingCommands; the subtraction is unsigned, and a leftover third command would wrap
    // it.
    std::size_t CompletedCommands() const { return 2 - queue_.commands().size(); }

    // One frame as the frame loop runs it: the queue, the sound manager's update, then dt of
    // offline mixing.
    void Frame() {
        // A notice from Update completes the running command within this frame, but the queue has
        // had its turn by then, so the command behind it starts one frame later. With mixing last,
        // a sound that runs out here is first seen as ended by the next frame's Update.
        queue_.updateQueue(kDt);
        manager().Update(kDt);
        manager().MixFrame(kDt);
    }

    EventQueue queue_;
};

TEST(SoundVolume, StepsMapToAttenuations) {
    const std::pair<int, int> table[] = {
        {10, 0},
        {0, -10000},
        {1, -2250},
        {2, -2000},
        {3, -1750},
        {4, -1500},
        {5, -1250},
        {6, -1000},
        {7, -750},
        {8, -500},
        {9, -250},
        // The settings file is not range-checked: beyond the steps the range's ends hold.
        {11, 0},
        {1000, 0},
        {-1, -2750},
        {-40, -10000},
        {INT32_MIN, -10000},
        {INT32_MAX, 0},
    };
    for (const auto& [step, attenuation] : table)
        EXPECT_EQ(AttenuationForVolume(step), attenuation) << step;
}

TEST_F(SoundManagerTest, MusicFollowsTheMusicVolumeAndEffectsTheSoundVolume) {
    // The music sounds on the left only, the effect on the right only.
    struct Case {
        int music, sound;
    };
    // The pairs mute one kind while the other is loud, and use unequal steps, so a volume applied
    // to the wrong kind shows up on the wrong side of the recording.
    const Case cases[] = {{0, 10}, {10, 10}, {10, 5}, {5, 0}, {7, 7}, {1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        // Each pass needs a folder without the previous pass's archives and out.wav. Finish has
        // already ended the previous manager, so its recording is closed by now.
        std::filesystem::remove_all(folder_);
        AddFiles({{"sound\\music\\theme.mp3", Tone(0.5, 10000, 0)},
                  {"sounds\\click.wav", Tone(0.5, 0, 10000)}});
        // Set before the sounds are played, so they start at these volumes and no ApplyVolumes
        // call is needed.
        g_app.musicVolume = c.music;
        g_app.soundVolume = c.sound;
        SoundManager& sounds = Start(true);
        ASSERT_TRUE(sounds.PlaySound(u"sound\\music\\theme.mp3", true, nullptr));
        ASSERT_TRUE(sounds.PlaySound(u"sounds\\click.wav", false, nullptr));
        EXPECT_TRUE(sounds.channels()[0].music);
        EXPECT_FALSE(sounds.channels()[1].music);
        sounds.MixFrame(0.25f);
        const Recording out = Finish();
        // A quarter second is 5512.5 frames at 22050 Hz; the mixer rounds the half frame up.
        ASSERT_EQ(out.frames(), 5513u);
        const double musicGain = GainForAttenuation(AttenuationForVolume(c.music));
        const double soundGain = GainForAttenuation(AttenuationForVolume(c.sound));
        for (std::size_t f = 0; f < out.frames(); f += 500) {
            EXPECT_NEAR(out.left(f), 10000 * musicGain, 1.0);
            EXPECT_NEAR(out.right(f), 10000 * soundGain, 1.0);
        }
        // At step 0 the tolerance of 1.0 above would still accept a sample of 1, so silence needs
        // an exact check.
        if (c.music == 0) {
            EXPECT_EQ(out.left(100), 0);  // silent, not just quiet
        }
    }
}

TEST_F(SoundManagerTest, VolumeFiveIsQuieterThanTenByTheMappedRatio) {
    AddFiles({{"sounds\\hum.wav", Tone(1.0, 20000, 20000)}});
    // Each call runs a manager of its own from start to finish, so the two calls in the division
    // below can be evaluated in either order. For a constant tone the root mean square is simply
    // the tone's level after the gain.
    auto levelAt = [&](int volume) {
        g_app.soundVolume = volume;
        SoundManager& sounds = Start(true);
        sounds.PlaySound(u"sounds\\hum.wav", false, nullptr);
        sounds.MixFrame(0.5f);
        const Recording out = Finish();
        double sum = 0;
        for (std::size_t f = 0; f < out.frames(); ++f) sum += double(out.left(f)) * out.left(f);
        return std::sqrt(sum / out.frames());
    };
    // The loud tone keeps rounding to whole samples out of the result: step 5 turns 20000 into
    // about 4743, and half a sample of error there moves the ratio by roughly 0.00003.
    const double ratio = levelAt(5) / levelAt(10);
    EXPECT_NEAR(ratio, std::pow(10.0, -1250 / 2000.0), 1e-3);  // 0.237: -12.5 dB
}

TEST_F(SoundManagerTest, TheEleventhSoundIsDroppedAndTheFirstTenPlayOn) {
    std::map<std::string, Bytes> files;
    for (int i = 0; i < 11; ++i)
        files["sounds\\s" + std::to_string(i) + ".wav"] = Tone(1.0, 1000, 1000);
    AddFiles(files);
    // Step 10 is a gain of 1, which lets the recorded sum at the end be compared with plain tone
    // levels.
    g_app.soundVolume = 10;
    SoundManager& sounds = Start(true);
    StartWaitingCommands();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(
            sounds.PlaySound(Wide("sounds\\s" + std::to_string(i) + ".wav"), false, &queue_))
            << i;
    }
    // The channels are full, so the call returns false and the queue passed with it must not hear
    // of this sound. The ten frames that follow give a wrongly kept notice time to arrive.
    EXPECT_FALSE(sounds.PlaySound(u"sounds\\s10.wav", false, &queue_));
    for (int i = 0; i < 10; ++i) Frame();
    const auto busy = sounds.BusyChannels();
    ASSERT_EQ(busy.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(busy[i].index, i);
        EXPECT_TRUE(busy[i].playing);
        EXPECT_EQ(busy[i].path, Wide("sounds\\s" + std::to_string(i) + ".wav"));
    }
    EXPECT_FALSE(sounds.IsSoundPlaying(u"s10"));
    EXPECT_EQ(CompletedCommands(), 0u);
    // Ten frames of 1/60 s are 3675 recorded samples per side, so sample 1000 lies well inside all
    // ten sounds. An eleventh one in the mix would make it 11000.
    const Recording out = Finish();
    EXPECT_EQ(out.left(1000), 10000);  // ten sounds of 1000 each
}

TEST_F(SoundManagerTest, AOneShotNotifiesOnceInTheFirstUpdateAfterItEndsAtTheSameFrameEveryRun) {
    // 0.1 s is 2205 frames; a frame of 1/60 s mixes 367.5 of them, so the sixth frame's mixing
    // reaches the end and the seventh frame's update (frame index 6) brings the notice.
    AddFiles({{"sounds\\ding.wav", Tone(0.1, 500, 500)}});
    int noticeFrames[2];
    for (int& noticeFrame : noticeFrames) {
        Start();
        // The first run leaves its second command waiting. Without clearing, the next run would
        // begin with three commands and CompletedCommands would be wrong.
        queue_.clearQueue();
        StartWaitingCommands();
        ASSERT_TRUE(manager().PlaySound(u"sounds\\ding.wav", false, &queue_));
        noticeFrame = -1;
        for (int frame = 0; frame < 60; ++frame) {
            const std::size_t before = CompletedCommands();
            Frame();
            if (CompletedCommands() != before) {
                EXPECT_EQ(noticeFrame, -1) << "a second notice at frame " << frame;
                noticeFrame = frame;
                queue_.updateQueue(0);  // the second command now waits for any further notice
            }
            // Six frames of 367.5 samples make exactly 2205, so the sound is over once frame index
            // 5 has been mixed. It no longer counts as playing, although its channel is not freed
            // until the Update of frame 6.
            if (frame == 5) {
                EXPECT_FALSE(manager().IsSoundPlaying(u"ding"));
            }
        }
        EXPECT_EQ(CompletedCommands(), 1u);
        EXPECT_TRUE(manager().BusyChannels().empty());
    }
    EXPECT_EQ(noticeFrames[0], 6);
    EXPECT_EQ(noticeFrames[1], 6);
}

TEST_F(SoundManagerTest, AListedButDamagedSoundTakesItsChannelAndNotifiesAtTheNextUpdate) {
    Bytes floatFormat =
        Riff({Chunk("fmt ", FormatBody(2, 22050, 32, 3)), Chunk("data", Bytes(64, 0))});
    // Each entry is listed in an archive but gives nothing to play: no RIFF header, no bytes at
    // all, a float format, a format chunk that is too short, no data chunk, 3 bytes of data where
    // one frame takes 4, and real MP3 data. The name's extension does not matter, as the next test
    // shows from the other side.
    const std::map<std::string, Bytes> damaged = {
        {"sounds\\garbage.wav", Bytes{'n', 'o', 'i', 's', 'e', 1, 2, 3, 4, 5, 6, 7, 8}},
        {"sounds\\empty.wav", {}},
        {"sounds\\float.wav", floatFormat},
        {"sounds\\short-fmt.wav", Riff({Chunk("fmt ", Bytes(12, 1)), Chunk("data", Bytes(8, 0))})},
        {"sounds\\no-data.wav", Riff({Chunk("fmt ", FormatBody(2, 22050, 16))})},
        {"sounds\\half-frame.wav", wavetest::Wave(2, 22050, 16, Bytes(3, 0))},
        {"sound\\music\\real.mp3", Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB}},
    };
    AddFiles(damaged);
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        const WString path = Wide(name);
        Start();
        queue_.clearQueue();
        StartWaitingCommands();
        // Being listed is enough for PlaySound to return true, so a script goes on to wait for
        // this sound. The notice has to come even though nothing plays, or that script would wait
        // forever.
        ASSERT_TRUE(manager().PlaySound(path, false, &queue_));
        const auto busy = manager().BusyChannels();
        ASSERT_EQ(busy.size(), 1u);
        EXPECT_FALSE(busy[0].playing);
        EXPECT_FALSE(manager().IsSoundPlaying(path));
        EXPECT_EQ(CompletedCommands(), 0u);
        // Update is called without the rest of a frame, which shows that the notice needs neither
        // mixing nor a queue update.
        manager().Update(kDt);
        EXPECT_EQ(CompletedCommands(), 1u);
        EXPECT_TRUE(manager().BusyChannels().empty());
    }
}

TEST_F(SoundManagerTest, AnMp3NameHoldingRiffWavePlays) {
    AddFiles({{"sound\\music\\theme.mp3", Tone(0.2, 3000, 3000)}});
    SoundManager& sounds = Start(true);
    ASSERT_TRUE(sounds.PlaySound(u"sound\\music\\theme.mp3", false, nullptr));
    EXPECT_TRUE(sounds.IsSoundPlaying(u"THEME.MP3"));
    sounds.MixFrame(0.1f);
    // The test sets no volume, so the expected level rests on g_app's starting step of 7:
    // attenuation -750 turns 3000 into 1265.
    EXPECT_EQ(Finish().left(10),
              static_cast<std::int16_t>(std::lround(3000 * GainForAttenuation(-750))));
}

TEST_F(SoundManagerTest, ASoundNoArchiveListsIsNotPlayedAndNeverNotifies) {
    AddFiles({{"sounds\\here.wav", Tone(0.1, 1, 1)}});
    SoundManager& sounds = Start();
    StartWaitingCommands();
    // The paths fail in different ways: a name its folder's archive lacks, a folder without an
    // archive, a way around through the parent folder, an empty path, and a folder alone. In the
    // second the file name exists elsewhere, so the whole path has to match.
    for (WStringView path :
         {u"sounds\\missing.wav", u"nosuch\\here.wav", u"..\\sounds\\here.wav", u"", u"sounds"}) {
        // False tells the caller that no notice will follow, unlike a damaged sound, for which
        // PlaySound returns true and notifies later.
        EXPECT_FALSE(sounds.PlaySound(path, false, &queue_)) << Utf16ToUtf8(path);
    }
    EXPECT_TRUE(sounds.BusyChannels().empty());
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(CompletedCommands(), 0u);
}

TEST_F(SoundManagerTest, StopSoundWithAFragmentMatchingTwoStopsTheLowerChannelOnly) {
    AddFiles({{"sounds\\rain.wav", Tone(1.0, 100, 100)},
              {"sounds\\rain_heavy.wav", Tone(1.0, 100, 100)},
              {"sounds\\wind.wav", Tone(1.0, 100, 100)}});
    SoundManager& sounds = Start();
    StartWaitingCommands();
    // Wind takes channel 0, so the search for "RAIN" has to pass over a channel that does not
    // match before it reaches rain on 1 and rain_heavy on 2. Case is ignored.
    ASSERT_TRUE(sounds.PlaySound(u"sounds\\wind.wav", false, &queue_));
    ASSERT_TRUE(sounds.PlaySound(u"sounds\\rain.wav", false, &queue_));
    ASSERT_TRUE(sounds.PlaySound(u"sounds\\rain_heavy.wav", false, &queue_));
    EXPECT_TRUE(sounds.StopSound(u"RAIN"));
    // The channel is free as soon as StopSound returns, while the notice it owes stays pending
    // until the next Update.
    EXPECT_FALSE(sounds.channels()[1].request);
    EXPECT_TRUE(sounds.IsSoundPlaying(u"rain_heavy"));
    EXPECT_TRUE(sounds.IsSoundPlaying(u"wind"));
    EXPECT_FALSE(sounds.StopSound(u"thunder"));
    // The stop itself tells no one; the next update tells the stopped sound's target once, as
    // for a sound that ended, so that a script waiting for it goes on.
    EXPECT_EQ(CompletedCommands(), 0u);
    Frame();
    EXPECT_EQ(CompletedCommands(), 1u);
    Frame();  // the second waiting command starts and hears nothing more
    EXPECT_EQ(CompletedCommands(), 1u);
    // A freed channel is the lowest free one again.
    ASSERT_TRUE(sounds.PlaySound(u"sounds\\rain.wav", true, nullptr));
    EXPECT_TRUE(sounds.channels()[1].request);
    // A folder fragment matches every sound under it, lowest channel first.
    EXPECT_TRUE(sounds.StopSound(u"sounds\\"));
    EXPECT_FALSE(sounds.channels()[0].request);
    EXPECT_TRUE(sounds.channels()[1].request);
}

TEST_F(SoundManagerTest, StopLoopsNotInKeepsTheLoopsTheSceneWantsAndEveryOneShot) {
    AddFiles({{"sound\\music\\a.mp3", Tone(0.1, 1, 1)},
              {"sound\\music\\b.mp3", Tone(0.1, 1, 1)},
              {"sounds\\birds.wav", Tone(0.1, 1, 1)},
              {"sounds\\click.wav", Tone(1.0, 1, 1)}});
    SoundManager& sounds = Start();
    auto playAll = [&] {
        sounds.StopLoopsNotIn(true, {});
        sounds.PlaySound(u"sound\\music\\a.mp3", true, nullptr);
        sounds.PlaySound(u"sound\\music\\b.mp3", true, nullptr);
        sounds.PlaySound(u"sounds\\birds.wav", true, nullptr);
        // The one-shot survives StopLoopsNotIn, so on later rounds it is still playing on channel
        // 3. Starting it again would put a second click on channel 4 and into the lists compared
        // below.
        if (!sounds.IsSoundPlaying(u"click"))
            sounds.PlaySound(u"sounds\\click.wav", false, nullptr);
        sounds.MixFrame(0.25f);  // the loops wrap more than once
    };
    auto playing = [&] {
        std::string list;
        for (const auto& c : sounds.BusyChannels())
            list += Utf16ToUtf8(c.path) + (c.playing ? " " : "(ended) ");
        return list;
    };
    // Compares without regard to case, as the wanted path may be spelled differently from the one
    // that was played.
    const SoundManager::MusicWanted sceneWantsA = [](WStringView path) {
        return EqualsNoCase(path, u"SOUND\\MUSIC\\A.MP3");
    };

    playAll();
    sounds.StopLoopsNotIn(false, sceneWantsA);
    EXPECT_EQ(playing(), "sound\\music\\a.mp3 sounds\\click.wav ");

    playAll();
    sounds.StopLoopsNotIn(false, {});  // no current scene: nothing is stopped
    EXPECT_EQ(playing(),
              "sound\\music\\a.mp3 sound\\music\\b.mp3 sounds\\birds.wav sounds\\click.wav ");

    // With true as the first argument the predicate does not save anything: even the music it
    // accepts is stopped, and just the one-shot is left.
    sounds.StopLoopsNotIn(true, sceneWantsA);
    EXPECT_EQ(playing(), "sounds\\click.wav ");
}

TEST_F(SoundManagerTest, PauseAndResumeContinueFromTheSamePlaceWithTheVolumesReapplied) {
    AddFiles({{"sound\\music\\loop.mp3", Tone(0.1, 8000, 0)},
              {"sounds\\voice.wav", Tone(0.5, 0, 8000)}});
    g_app.musicVolume = 10;
    g_app.soundVolume = 10;
    SoundManager& sounds = Start(true);
    StartWaitingCommands();
    sounds.PlaySound(u"sound\\music\\loop.mp3", true, nullptr);
    sounds.PlaySound(u"sounds\\voice.wav", false, &queue_);
    sounds.MixFrame(0.25f);  // 5513 frames: the loop is 1103 frames into its third round
    const std::uint32_t loopAt = sounds.channels()[0].buffer->Position();
    const std::uint32_t voiceAt = sounds.channels()[1].buffer->Position();
    EXPECT_EQ(loopAt, 5513u - 2 * 2205u);
    EXPECT_EQ(voiceAt, 5513u);

    sounds.PauseAll();
    EXPECT_TRUE(sounds.channels()[0].paused);
    EXPECT_FALSE(sounds.IsSoundPlaying(u"loop"));
    // Half a second of silence is still recorded, which moves the output on from frame 5513 to
    // 16538. The sample positions checked at the end count from there.
    sounds.MixFrame(0.5f);                           // nothing plays while paused
    // A paused buffer is not playing, just like one that has ended, so Update has to tell the two
    // apart or it would free the channel and notify too early.
    for (int i = 0; i < 3; ++i) sounds.Update(kDt);  // and nothing is freed
    EXPECT_EQ(sounds.BusyChannels().size(), 2u);
    EXPECT_EQ(sounds.channels()[0].buffer->Position(), loopAt);
    EXPECT_EQ(sounds.channels()[1].buffer->Position(), voiceAt);

    g_app.musicVolume = 0;
    g_app.soundVolume = 5;
    // The volumes changed while both sounds were paused; ApplyVolumes brings the channels that
    // already exist to the new settings.
    sounds.ResumeAll();
    sounds.ApplyVolumes();
    EXPECT_FALSE(sounds.channels()[0].paused);
    EXPECT_TRUE(sounds.channels()[0].buffer->IsLooping());
    sounds.MixFrame(0.5f);  // the voice ends 0.25 s into this; the loop goes on, silent
    // A loop muted by volume 0 still counts as playing.
    EXPECT_TRUE(sounds.IsSoundPlaying(u"loop"));
    EXPECT_FALSE(sounds.IsSoundPlaying(u"voice"));
    sounds.Update(kDt);
    EXPECT_EQ(CompletedCommands(), 1u);

    const Recording out = Finish();
    const std::int16_t quiet =
        static_cast<std::int16_t>(std::lround(8000 * GainForAttenuation(-1250)));
    EXPECT_EQ(out.left(5000), 8000);  // before the pause
    EXPECT_EQ(out.right(5000), 8000);
    EXPECT_EQ(out.left(10000), 0);  // paused
    EXPECT_EQ(out.right(10000), 0);
    EXPECT_EQ(out.left(17000), 0);              // resumed: music at volume 0
    // The voice has 11025 frames, of which 5513 were mixed before the pause. The remaining 5512
    // fill output frames 16538 to 22049, so offset 5511 is the last one, at a level of 1897
    // instead of 8000.
    EXPECT_EQ(out.right(16538 + 5511), quiet);  // the voice's last frame at volume 5
    EXPECT_EQ(out.right(16538 + 5513), 0);
}

TEST_F(SoundManagerTest, BusyChannelsTellPathLoopPauseMusicAndPosition) {
    AddFiles({{"sound\\music\\theme.mp3", Tone(1.0, 1, 1)}, {"sounds\\bell.wav", Tone(1.0, 1, 1)}});
    SoundManager& sounds = Start();
    sounds.PlaySound(u"sound\\music\\theme.mp3", true, nullptr);
    sounds.PlaySound(u"sounds\\bell.wav", false, nullptr);
    sounds.MixFrame(0.5f);
    sounds.PauseAll();
    const auto busy = sounds.BusyChannels();
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_EQ(busy[0].path, u"sound\\music\\theme.mp3");
    EXPECT_TRUE(busy[0].looping);
    EXPECT_TRUE(busy[0].music);
    EXPECT_TRUE(busy[0].paused);
    // The position is kept through the pause. The tolerance of 0.0001 s is about two frames at the
    // mix rate.
    EXPECT_NEAR(busy[0].positionSeconds, 0.5, 1e-4);
    EXPECT_EQ(busy[1].index, 1);
    EXPECT_FALSE(busy[1].looping);
    EXPECT_FALSE(busy[1].music);
}

TEST_F(SoundManagerTest, WithoutOutputInitFails) {
    // Start cannot be used here because it expects Init to succeed, so the test sets up the
    // archive manager itself.
    archives_ = std::make_unique<ArchiveManager>(folder_);
    {
        SoundManager sounds;
        // The constructor publishes the manager and the destructor withdraws it, whether or not
        // Init succeeded. The inner block ends the first manager before the second one is made.
        EXPECT_EQ(g_soundManager, &sounds);
        AudioOutput none;
        none.kind = AudioOutput::Kind::None;
        EXPECT_NE(sounds.Init(none), 0);
    }
    EXPECT_EQ(g_soundManager, nullptr);
    SoundManager sounds;
    AudioOutput noDriver;
    // The output kind keeps its default here, so it is the unknown driver name that makes Init
    // fail.
    noDriver.driver = "no-such-driver";
    EXPECT_NE(sounds.Init(noDriver), 0);
}

}  // namespace
