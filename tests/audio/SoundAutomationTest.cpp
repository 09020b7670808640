// What automation sees of the sound: the output a run's options choose, and the channels in the
// state dump.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "audio/SoundOutput.h"
#include "audio/SoundStateJson.h"

using namespace soundtest;

namespace {

TEST(SoundOutput, TheRunsOptionsChooseTheOutput) {
    struct Case {
        const char* name;
        bool headless;
        double fixedDt;
        const char* audioFile;
        AudioOutput::Kind kind;
    };
    // A fixed step or a sound file selects the offline mixer, with or without a window. Only when
    // neither is given does `headless` decide between no output and the device.
    const Case cases[] = {
        {"a player's game", false, 0, "", AudioOutput::Kind::Device},
        {"headless", true, 0, "", AudioOutput::Kind::None},
        {"headless with a sound file", true, 0, "out.wav", AudioOutput::Kind::Offline},
        {"fixed step, mixed into nowhere", true, 0.02, "", AudioOutput::Kind::Offline},
        {"fixed step in a window", false, 0.02, "", AudioOutput::Kind::Offline},
        {"sound file on the real clock", false, 0, "out.wav", AudioOutput::Kind::Offline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions run;
        run.headless = c.headless;
        run.fixedDt = c.fixedDt;
        run.audioFile = c.audioFile;
        const AudioOutput output = AudioOutputForRun(run);
        EXPECT_EQ(output.kind, c.kind);
        // The file is passed on as given. An empty name stays an empty path, which for a fixed
        // step means mixing without recording.
        EXPECT_EQ(output.recordFile, std::filesystem::path(c.audioFile));
    }
}

class SoundStateTest : public SoundFixture {};

TEST_F(SoundStateTest, TheDumpListsEveryBusyChannel) {
    // Before Start the dump still has both keys, with "none" as the output and an empty list, so a
    // reader need not handle their absence.
    EXPECT_EQ(SoundStateJson(),
              nlohmann::json::parse(R"({"sounds": {"output": "none", "channels": []}})"));
    // The second file's three bytes are no wave file, so its channel has nothing to play.
    AddFiles(
        {{"sound\\music\\theme.mp3", Tone(1.0, 1, 1)}, {"sounds\\broken.wav", Bytes{1, 2, 3}}});
    SoundManager& sounds = Start();
    sounds.PlaySound(u"sound\\music\\theme.mp3", true, nullptr);
    sounds.PlaySound(u"sounds\\broken.wav", false, nullptr);
    // 0.2 s at 22050 Hz; the dump gives the position in seconds, hence 0.2 and not 4410.
    sounds.MixFrame(0.2f);  // 4410 frames
    sounds.PauseAll();
    const nlohmann::json expected =
        nlohmann::json::parse(R"({"sounds": {"output": "offline", "channels": [
        {"channel": 0, "path": "sound\\music\\theme.mp3", "looping": true, "paused": true, "music": true,
         "playing": false, "position": 0.2},
        {"channel": 1, "path": "sounds\\broken.wav", "looping": false, "paused": false, "music": false,
         "playing": false, "position": 0.0}]}})");
    // The broken sound still holds channel 1 after the mixing, but PauseAll leaves it unpaused,
    // unlike the music that was playing.
    EXPECT_EQ(SoundStateJson(), expected);
}

}  // namespace
