// The built game, run as players and test scripts run it.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/ImageDecode.h"
#include "support/GameProcess.h"

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// The runs here play a game without any data (no archives, no interface texts): the shell alone.
const std::vector<std::string> kNoData = {"--data", "."};

std::vector<std::string> Args(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), kNoData.begin(), kNoData.end());
    return arguments;
}

nlohmann::json ReadState(const GameRun& run) {
    return nlohmann::json::parse(ReadTextFile(run.folder / "state.json"), nullptr, false);
}

TEST(GameRunTest, HeadlessScreenshotIsAnOpaqueBlackView) {
    const GameRun run = RunGame(Args({"--headless", "--frames", "3", "--screenshot", "out.png"}), "screenshot");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadTextFile(run.folder / "out.png");
    DecodedImage image;
    ASSERT_TRUE(DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, u"out.png", image));
    EXPECT_EQ(image.info.width, 800u);
    EXPECT_EQ(image.info.height, 600u);
    ASSERT_EQ(image.argb.size(), 800u * 600u);
    for (const std::uint32_t pixel : image.argb) ASSERT_EQ(pixel, 0xFF000000u);
}

TEST(GameRunTest, StateDumpAndTimedScreenshots) {
    const GameRun run = RunGame(Args({"--headless", "--fixed-dt", "0.02", "--seconds", "1", "--dump-state",
                                      "state.json", "--screenshot-at", "0.5", "half.png"}),
                                "state");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = ReadState(run);
    ASSERT_FALSE(state.is_discarded());
    const nlohmann::json& app = state["app"];
    EXPECT_EQ(app["frames"], 50);
    EXPECT_EQ(app["title"], "");
    EXPECT_EQ(app["active"], true);
    EXPECT_EQ(app["fullscreen"], true);  // the first run's default
    EXPECT_EQ(app["settings"], (nlohmann::json{{"music", 7}, {"sound", 7}, {"fullscreen", 1}, {"slot", 0}}));
    EXPECT_TRUE(std::filesystem::exists(run.folder / "half.png"));
    EXPECT_FALSE(std::filesystem::exists(run.folder / "config")) << "a first run writes no settings";
}

TEST(GameRunTest, ReplayedFocusAndKeysTakeTheWindowsOwnWay) {
    const std::filesystem::path folder = FreshTestFolder("replay");
    // Away from 0.2 s to 0.6 s: no frame runs then; Alt+F4 at 1 s ends the game normally.
    WriteText(folder / "input.txt", "0.2 focus off\n0.6 focus on\n0.65 text Anna\n1.0 key alt+f4\n");
    const GameRun run = RunGame(Args({"--headless", "--windowed", "--fixed-dt", "0.1", "--frames", "100",
                                      "--replay", "input.txt", "--dump-state", "state.json"}),
                                "replay", folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = ReadState(run);
    EXPECT_EQ(state["app"]["active"], true);
    EXPECT_EQ(state["app"]["fullscreen"], false);
    // Input due by a frame's time is handled before that frame: frames run at 0.1, then (away at
    // 0.2) from 0.6 to 0.9; Alt+F4 ends the game before the frame at 1.0.
    EXPECT_EQ(state["app"]["frames"], 5);
}

TEST(GameRunTest, BadCommandLinesAndReplaysExitWithTwo) {
    const GameRun unknown = RunGame({"--bogus"}, "usage");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown option: --bogus"), std::string::npos);
    EXPECT_NE(unknown.err.find("Usage: keldmoor"), std::string::npos);

    const std::filesystem::path folder = FreshTestFolder("badreplay");
    WriteText(folder / "input.txt", "1.0 click 10 10\n# fine\n2.0 clack 10 10\n");
    const GameRun replay = RunGame({"--headless", "--replay", "input.txt"}, "badreplay", folder);
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.err.find("input.txt:3:"), std::string::npos) << replay.err;

    const GameRun missing = RunGame({"--headless", "--replay", "nowhere.txt"}, "noreplay");
    EXPECT_EQ(missing.exitCode, 2);
}

TEST(GameRunTest, TracesGoToStandardErrorOnlyWhenVerbose) {
    const GameRun quiet = RunGame(Args({"--headless", "--frames", "2"}), "quiet");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
    const GameRun verbose = RunGame(Args({"--headless", "--frames", "2", "--verbose"}), "verbose");
    EXPECT_EQ(verbose.exitCode, 0);
    for (const char* line : {"CreateD3D - Device Created\n", "AppStartUp ()\n", "Clean Exit\n"})
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line;
    EXPECT_EQ(verbose.out, "");
}

TEST(GameRunTest, HelpAndVersion) {
    const GameRun help = RunGame({"--help"}, "help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot-at T FILE"), std::string::npos);
    const GameRun version = RunGame({"--version"}, "version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("keldmoor ", 0), 0u);
}

// A data folder whose interface table names the game and its error texts.
void WriteInterfaceTable(const std::filesystem::path& dataFolder) {
    const std::u16string table =
        u"key\ttext\toverride\r\ntitle\tMoor Test\r\nerror1\tOops\r\nerror2\t\"Already running\"\r\n";
    const std::string written = WriteArchive(dataFolder / "data" / "text.dat",
                                             {ArchiveSource::FromBytes(u"text\\interface.txt",
                                                                       EncodeUtf16TextFile(table))});
    ASSERT_EQ(written, "");
}

TEST(GameRunTest, SecondCopyShowsTheErrorBoxAndTheFirstGoesOn) {
    const struct {
        bool table;
        const char* box;
        const char* title;
    } cases[] = {
        {false, "Error: Invalid error message", ""},
        {true, "Oops: Already running", "Moor Test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const std::filesystem::path folder = FreshTestFolder("twice");
        std::filesystem::create_directories(folder / "run");
        if (c.table) WriteInterfaceTable(folder);
        const std::string f = folder.string();
        // The first copy runs for two seconds; the second starts while it runs.
        const std::string command =
            "(" + GameCommand(folder, Args({"--headless", "--seconds", "2", "--dump-state", "first.json"})) +
            " 2> " + ShellQuote(f + "/first.err") + "; echo $? > " + ShellQuote(f + "/first.code") + ") & " +
            "sleep 0.7; (" + GameCommand(folder, Args({"--headless", "--frames", "1"})) + " 2> " +
            ShellQuote(f + "/second.err") + "; echo $? > " + ShellQuote(f + "/second.code") + "); wait";
        std::system(command.c_str());
        EXPECT_EQ(std::atoi(ReadTextFile(folder / "second.code").c_str()), 1);
        EXPECT_NE(ReadTextFile(folder / "second.err").find(c.box), std::string::npos)
            << ReadTextFile(folder / "second.err");
        EXPECT_EQ(std::atoi(ReadTextFile(folder / "first.code").c_str()), 0) << ReadTextFile(folder / "first.err");
        const auto state = nlohmann::json::parse(ReadTextFile(folder / "first.json"), nullptr, false);
        ASSERT_FALSE(state.is_discarded());
        EXPECT_EQ(state["app"]["title"], c.title);
    }
}

}  // namespace
