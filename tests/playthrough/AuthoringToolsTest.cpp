// The author's tools at run time, on the built demo: the inspector over the vestry level (a
// golden picture) changes nothing the game does, and a recorded session played back with the
// same fixed step reaches the same state.
#include <gtest/gtest.h>

#include <fstream>

#include "playthrough/DemoRun.h"
#include "support/DemoPlayer.h"

namespace {

// The vestry entered with its list kept in states (as in the puzzle scenes' test): the prayer
// book is found at 6 s, then the pointer rests on the iron key.
const char* const kVestryScript =
    "tag current_node 1, tag node1_count 1, tag hint_count 10, tag n1_vestry_started 0, "
    "state n1_vestry_item0 book.png, state n1_vestry_item1 bell.png, state n1_vestry_item2 "
    "coin1.png, state n1_vestry_item3 coin2.png, state n1_vestry_item4 coin3.png, state "
    "n1_vestry_item5 feather.png, scene n1_vestry, fade in";
const char* const kVestryInput = "6.0 click 478 490\n6.5 move 646 201\n";

// A headless run of the game in `game` with the tests' fixed step and seed, ending after
// `seconds` of game clock.
std::vector<std::string> FixedStepRun(const std::filesystem::path& game, int seconds) {
    return {"--data", game.string(), "--headless", "--fixed-dt",           "0.05",
            "--seed", "7",           "--seconds",  std::to_string(seconds)};
}

// A run's dump without what names the run's own folders or counts its memory.
nlohmann::json Dump(const GameRun& run, const std::string& file) {
    nlohmann::json dump = ReadStateDump(run.folder / file);
    if (!dump.is_object()) return dump;
    dump["player"].erase("folder");
    // The inspector's own texts take glyph pages of their own; the game's state is the rest.
    dump.erase("memory");
    return dump;
}

GameRun PlayVestry(const std::string& name, const std::string& input,
                   const std::vector<std::string>& extra) {
    const std::filesystem::path folder = DemoWithoutSplash("authoring-" + name);
    GiveTheDemoAPlayer(folder);
    std::ofstream(folder / "input.replay") << input;
    std::vector<std::string> arguments = FixedStepRun(folder / "game", 8);
    arguments.insert(
        arguments.end(),
        {"--exec", kVestryScript, "--replay", (folder / "input.replay").string(), "--dump-state",
         "end.json", "--dump-state-at", "7", "at7.json", "--screenshot-at", "7", "at7.png"});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(arguments, name, folder);
}

TEST(AuthoringToolsTest, TheInspectorDrawsOverTheVestryAndChangesNothing) {
    const GameRun plain = PlayVestry("plain", kVestryInput, {});
    const GameRun inspected = PlayVestry("inspect", kVestryInput, {"--inspect"});
    // F3 at 1 s switches it on, F3 at 1.5 s off and F3 at 2 s on again.
    const GameRun toggled =
        PlayVestry("f3", std::string("1.0 key f3\n1.5 key f3\n2.0 key f3\n") + kVestryInput, {});
    for (const GameRun* run : {&plain, &inspected, &toggled})
        ASSERT_EQ(run->exitCode, 0) << run->err;

    const nlohmann::json expected = Dump(plain, "end.json");
    ASSERT_TRUE(expected.is_object());
    EXPECT_EQ(expected["screen"]["lines"][0].value("done", false), true) << "the book was found";
    for (const GameRun* run : {&inspected, &toggled}) {
        EXPECT_EQ(Dump(*run, "end.json"), expected) << run->folder;
        EXPECT_EQ(Dump(*run, "at7.json"), Dump(plain, "at7.json")) << run->folder;
    }
    // Hit areas, the items in their list colours, the pointer's label over the key and the
    // panel with the find's changes.
    ExpectScreenshotMatchesGolden(inspected.folder / "at7.png", "inspector_vestry");
    ExpectScreenshotMatchesGolden(toggled.folder / "at7.png", "inspector_vestry");
}

// The demo's start (the name box, the map, the chapel's three clicks), recorded while a replay
// plays it, then the recording alone played back.
TEST(AuthoringToolsTest, ARecordedSessionReplaysToTheSameState) {
    const std::string input =
        "14.5 text Anna Lee\n15.0 key return\n16.5 move 400 300\n17.5 click 400 300\n"
        "18.1 click 400 282\n22.0 click 420 210\n26.5 click 335 500\n27.0 down 300 300\n27.2 move "
        "320 310\n"
        "27.4 up 340 320\n29.0 click 260 110\n30.0 rclick 100 100\n";
    auto play = [](const std::string& name, const std::vector<std::string>& extra) {
        const std::filesystem::path folder = FreshTestFolder("record-" + name);
        std::vector<std::string> arguments = FixedStepRun(DemoDataFolder(), 32);
        arguments.insert(arguments.end(), {"--dump-state", "end.json"});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunGame(arguments, name, folder);
    };
    const std::filesystem::path inputFile = FreshTestFolder("record-input") / "input.replay";
    std::ofstream(inputFile) << input;
    const std::filesystem::path recording = FreshTestFolder("record-file") / "session.replay";
    const GameRun recorded =
        play("recorded", {"--replay", inputFile.string(), "--record", recording.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string lines = ReadTextFile(recording);
    for (const char* line :
         {"\n14.5 text Anna Lee\n", "\n15 key return\n", "\n17.5 click 400 300\n",
          "\n18.1 click 400 282\n", " down 300 300\n", " move 320 310\n", " up 340 320\n",
          "\n30 rclick 100 100\n", "# the session ended at 32 s of game clock\n"})
        EXPECT_NE(lines.find(line), std::string::npos) << line << " in\n" << lines;

    const GameRun replayed = play("replayed", {"--replay", recording.string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const nlohmann::json expected = Dump(recorded, "end.json");
    ASSERT_TRUE(expected.is_object());
    EXPECT_EQ(SceneName(expected), "n1_chapel.hm2");
    EXPECT_EQ(expected["player"].value("name", ""), "Anna Lee");
    EXPECT_EQ(Dump(replayed, "end.json"), expected);
}

TEST(AuthoringToolsTest, ARecordingThatCannotBeWrittenStopsTheStart) {
    const GameRun run = RunGame({"--data", DemoDataFolder().string(), "--headless", "--frames", "1",
                                 "--record", "no-such-folder/session.replay"},
                                "record-unwritable");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "keldmoor: no-such-folder/session.replay: cannot write the recording\n");
}

}  // namespace
