// The built game with the offline mixer: a script's sound is written to the sound file, its
// notice lets the script go on at the same frame on every run, and the state dump shows the
// channels. Without a sound device the game runs and skips every sound.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SoundFixture.h"
#include "support/GameProcess.h"

using namespace soundtest;

namespace {

constexpr std::size_t kFrameSamples = 441;  // 0.02 s at 22050 Hz

// A game folder whose data holds a tenth of a second of sound (2205 samples, five frames) and a
// loop; the script plays the one-shot, waits for it, then sets a tag and starts the loop.
std::filesystem::path SoundGame(const std::string& name) {
    const auto folder = FreshTestFolder(name);
    WriteArchives(folder, {{"sounds\\ding.wav", Tone(0.1, 4000, 4000)},
                           {"sounds\\hum.wav", Tone(0.05, 100, 100)}});
    return folder;
}

GameRun RunSoundGame(const std::filesystem::path& folder, int frames, bool audioFile = true) {
    std::vector<std::string> arguments = {"--headless",
                                          "--fixed-dt",
                                          "0.02",
                                          "--frames",
                                          std::to_string(frames),
                                          "--data",
                                          folder.string(),
                                          "--dump-state",
                                          "state.json",
                                          "--exec",
                                          "sound ding, tag heard 1, sounda hum loop"};
    if (audioFile) {
        arguments.push_back("--audio-file");
        arguments.push_back("out.wav");
    }
    return RunGame(arguments, "run", folder / ("run-" + std::to_string(frames)));
}

nlohmann::json State(const GameRun& run) {
    return nlohmann::json::parse(ReadTextFile(run.folder / "state.json"), nullptr, false);
}

bool TagSet(const nlohmann::json& state, const std::string& name) {
    for (const auto& tag : state["tags"]) {
        if (tag["name"] == name) return true;
    }
    return false;
}

TEST(SoundGameRun, TheScriptGoesOnAfterTheSoundAtTheSameFrameOnEveryRun) {
    const auto folder = SoundGame("sound-run");
    const GameRun first = RunSoundGame(folder, 400);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Bytes file = ReadBytes(first.folder / "out.wav");
    const auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->samples.size(), 400 * kFrameSamples * 4);  // exactly dt of sound per frame

    // The sound starts at a frame's first sample and lasts five frames.
    Recording out;
    out.samples.assign(wave->samples.begin(), wave->samples.end());
    std::size_t start = 0;
    while (start < out.frames() && out.left(start) == 0) ++start;
    ASSERT_LT(start, out.frames()) << "the sound was not mixed";
    ASSERT_EQ(start % kFrameSamples, 0u);
    const int playFrame = static_cast<int>(start / kFrameSamples);
    const std::int16_t level = out.left(start);
    EXPECT_EQ(out.left(start + 2204), level);
    EXPECT_NE(out.left(start + 2205), level);

    // Frames play..play+4 mix it, play+5's update sends the notice, play+6 sets the tag.
    const GameRun before = RunSoundGame(folder, playFrame + 6);
    const GameRun after = RunSoundGame(folder, playFrame + 7);
    ASSERT_EQ(before.exitCode, 0) << before.err;
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_FALSE(TagSet(State(before), "heard"));
    EXPECT_TRUE(TagSet(State(after), "heard"));

    // A second full run writes the very same sound and state.
    const GameRun again = RunSoundGame(folder, 400);
    EXPECT_EQ(ReadBytes(again.folder / "out.wav"), file);
    EXPECT_EQ(State(again), State(first));

    const nlohmann::json sounds = State(first)["sounds"];
    EXPECT_EQ(sounds["output"], "offline");
    ASSERT_EQ(sounds["channels"].size(), 1u);
    EXPECT_EQ(sounds["channels"][0]["path"], "sounds\\hum.wav");
    EXPECT_EQ(sounds["channels"][0]["looping"], true);
    EXPECT_EQ(sounds["channels"][0]["paused"], false);
    EXPECT_EQ(sounds["channels"][0]["music"], false);
}

TEST(SoundGameRun, ASoundFileThatCannotBeWrittenFailsTheRun) {
    const auto folder = SoundGame("sound-unwritable");
    for (const char* file : {"/nonexistent-folder/out.wav", "/dev/full"}) {
        SCOPED_TRACE(file);
        const GameRun run = RunGame({"--headless", "--fixed-dt", "0.02", "--frames", "50", "--data",
                                     folder.string(), "--audio-file", file, "--exec", "sound ding"},
                                    "run", folder / "run");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(std::string("keldmoor: ") + file + ": cannot write the sound file"),
                  std::string::npos)
            << run.err;
    }
}

TEST(SoundGameRun, WithoutASoundDeviceTheGameRunsAndSkipsEverySound) {
    // Headless on the real clock has no sound at all: the script's sound completes at once.
    const auto folder = SoundGame("sound-none");
    const GameRun run =
        RunGame({"--headless", "--seconds", "3", "--data", folder.string(), "--dump-state",
                 "state.json", "--exec", "sound ding, musica theme, stop ding, tag heard 1"},
                "run", folder / "run");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = State(run);
    EXPECT_EQ(state["sounds"]["output"], "none");
    EXPECT_TRUE(state["sounds"]["channels"].empty());
    EXPECT_TRUE(TagSet(state, "heard"));
}

}  // namespace
