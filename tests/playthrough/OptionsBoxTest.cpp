// The options box in the built demo, driven by the mouse through a replay: the sliders snap to
// the nearest of their eleven positions on release, and the sound slider's new volume is heard
// in the mixed sound file (its test sound plays on each release). A player who changes the volumes
// finds them again on the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "audio/WaveFile.h"
#include "playthrough/DemoRun.h"

namespace {

// The demo's options box (366 x 340) stands in the middle of the 800 x 600 view, at 217, 130. Its
// sliders start 79 px in, on rows 109 (music) and 181 (sound), 23 px high; the 18 px knob moves
// in steps of (208 - 18) / 10 = 19 px, so position p of the music slider is at x = 296 + 19 p.
constexpr int kSliderLeft = 296;
constexpr int kStep = 19;
constexpr int kMusicY = 250;
constexpr int kSoundY = 322;

struct Drag {
    double at;
    int y;
    int toX;     // where the mouse is let go
    int volume;  // what the slider holds afterwards
    const char* why;
};

// The box opens once the main menu is up (about 2.5 s in). Each drag starts on the slider's first
// position, moves and lets go 0.4 s later; the state is dumped 0.2 s after that. The sound drags
// come after the music is off, so that only the test sound is heard after them.
const Drag kDrags[] = {
    {3.5, kMusicY, kSliderLeft + kStep * 36 / 10 + 1, 4, "3.6 steps snap up to 4"},  // x 365
    {4.5, kMusicY, kSliderLeft + kStep * 34 / 10, 3, "3.4 steps snap down to 3"},    // x 360
    {5.5, kMusicY, 700, 10, "past the right end holds the last position"},
    {6.5, kMusicY, 100, 0, "past the left end holds the first"},
    {7.5, kSoundY, kSliderLeft + kStep * 3, 3, "sound to 3"},
    {9.0, kSoundY, kSliderLeft + kStep * 10, 10, "sound to 10"},
    {10.5, kSoundY, kSliderLeft, 0, "sound to 0"},
};

std::string Replay() {
    std::ostringstream lines;
    for (const Drag& d : kDrags)
        lines << d.at << " down " << kSliderLeft + 4 << ' ' << d.y << '\n'
              << d.at + 0.2 << " move " << d.toX << ' ' << d.y << '\n'
              << d.at + 0.4 << " up " << d.toX << ' ' << d.y << '\n';
    return lines.str();
}

// The loudest 16-bit sample of any channel between the two times.
int Peak(const WaveSound& wave, double from, double to) {
    const std::size_t frameBytes = wave.format.blockAlign;
    const std::size_t first =
        static_cast<std::size_t>(from * wave.format.samplesPerSecond) * frameBytes;
    const std::size_t last =
        std::min(wave.samples.size(),
                 static_cast<std::size_t>(to * wave.format.samplesPerSecond) * frameBytes);
    int peak = 0;
    for (std::size_t i = first; i + 1 < last; i += 2) {
        const auto sample = static_cast<std::int16_t>(wave.samples[i] | (wave.samples[i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

TEST(OptionsBoxTest, SlidersSnapOnReleaseAndTheSoundIsHeardAtItsNewVolume) {
    const std::filesystem::path folder = DemoWithoutSplash("options-box");
    std::ofstream(folder / "input.replay") << Replay();
    std::vector<std::string> arguments = {"--data",
                                          (folder / "game").string(),
                                          "--headless",
                                          "--fixed-dt",
                                          "0.02",
                                          "--seconds",
                                          "11.5",
                                          "--exec",
                                          "buttonbox 5",
                                          "--replay",
                                          (folder / "input.replay").string(),
                                          "--audio-file",
                                          "mix.wav"};
    for (std::size_t i = 0; i < std::size(kDrags); ++i)
        arguments.insert(arguments.end(), {"--dump-state-at", std::to_string(kDrags[i].at + 0.6),
                                           "drag" + std::to_string(i) + ".json"});
    const GameRun run = RunGame(arguments, "options-box", folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    for (std::size_t i = 0; i < std::size(kDrags); ++i) {
        const Drag& d = kDrags[i];
        SCOPED_TRACE(d.why);
        const nlohmann::json dump =
            ReadStateDump(run.folder / ("drag" + std::to_string(i) + ".json"));
        ASSERT_TRUE(dump.is_object()) << run.err;
        const auto& box = dump["boxes"]["current"];
        ASSERT_TRUE(box.is_object());
        EXPECT_EQ(box.value("number", -1), 5);
        EXPECT_EQ(dump["app"]["settings"].value(d.y == kMusicY ? "music" : "sound", -1), d.volume);
    }

    const std::string file = ReadTextFile(run.folder / "mix.wav");
    const auto wave = ParseWave({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->format.bitsPerSample, 16);
    // The test sound after each release of the sound slider (the click of the press is over).
    const auto heard = [&](const Drag& d) { return Peak(*wave, d.at + 0.42, d.at + 0.8); };
    const int atThree = heard(kDrags[4]), atTen = heard(kDrags[5]), atZero = heard(kDrags[6]);
    EXPECT_GT(atThree, 200);
    EXPECT_GT(atTen, 2 * atThree);
    EXPECT_LT(atZero, 20);
}

// A player's way to the options box: the first start's name box takes a name, Play leads to the
// mode box and relaxed to the map, Escape opens the in-game menu and its third row (Options) opens
// the box. The music is set to 2 and the sound to 3; Done goes back to the menu and Resume closes
// it.
const char* const kPlayerSetsVolumes =
    "3.0 text Anna\n"
    "3.3 key return\n"
    "4.0 click 400 300\n"
    "4.6 click 400 282\n"
    "6.5 key escape\n"
    "7.5 click 400 303\n"
    "8.5 down 300 250\n8.7 move 334 250\n8.9 up 334 250\n"
    "9.5 down 300 322\n9.7 move 353 322\n9.9 up 353 322\n"
    "10.5 click 400 423\n"
    "11.0 click 400 203\n";

TEST(OptionsBoxTest, VolumesAPlayerSetsAreReadBackOnTheNextStart) {
    const std::filesystem::path folder = DemoWithoutSplash("options-saved");
    std::ofstream(folder / "input.replay") << kPlayerSetsVolumes;
    const std::string game = (folder / "game").string();
    const GameRun first =
        RunGame({"--data", game, "--headless", "--fixed-dt", "0.02", "--seconds", "12", "--replay",
                 (folder / "input.replay").string(), "--dump-state-at", "10.2", "options.json",
                 "--dump-state", "first.json"},
                "options-saved", folder);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json options = ReadStateDump(folder / "options.json");
    ASSERT_TRUE(options.is_object()) << first.err;
    EXPECT_EQ(options["boxes"]["current"].value("number", -1), 5) << "the options box is open";
    EXPECT_EQ(options["app"]["settings"].value("music", -1), 2);
    EXPECT_EQ(options["app"]["settings"].value("sound", -1), 3);
    const nlohmann::json end = ReadStateDump(folder / "first.json");
    ASSERT_TRUE(end.is_object());
    EXPECT_TRUE(end["boxes"]["current"].is_null()) << "Done and Resume closed both boxes";

    // The next start, in the same settings folder, begins with the player's volumes.
    const GameRun next = RunGame({"--data", game, "--headless", "--fixed-dt", "0.02", "--seconds",
                                  "1", "--dump-state", "next.json"},
                                 "options-saved", folder);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const nlohmann::json start = ReadStateDump(folder / "next.json");
    ASSERT_TRUE(start.is_object()) << next.err;
    EXPECT_EQ(start["app"]["settings"].value("music", -1), 2);
    EXPECT_EQ(start["app"]["settings"].value("sound", -1), 3);
    EXPECT_EQ(start["app"]["settings"].value("slot", -1), 1) << "and with the player's slot";
}

}  // namespace
