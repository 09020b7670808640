// The built game, run as players and test scripts run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/ImageDecode.h"
#include "support/EmptyGame.h"
#include "support/GameProcess.h"

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before a game
// process is started to read it. The parent folder must exist already, since the stream does not
// create it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The runs here play a game without any content (an empty archive, no interface texts): the
// shell alone.
const std::vector<std::string> kNoData = {"--data", "."};

// Puts the data option after the test's own arguments. The "." is relative, so it means the folder
// the game runs in, which is where RunShell writes the empty archive.
std::vector<std::string> Args(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), kNoData.begin(), kNoData.end());
    return arguments;
}

GameRun RunShell(const std::vector<std::string>& arguments, const std::string& name,
                 std::filesystem::path folder = {}) {
    // An empty path asks for a fresh folder. A test that has put files such as input.txt in place
    // passes its own folder, which is used with its content as it is.
    if (folder.empty()) folder = FreshTestFolder(name);
    WriteEmptyArchive(folder);
    return RunGame(Args(arguments), name, folder);
}

nlohmann::json ReadState(const GameRun& run) {
    // With exceptions turned off, text that is not JSON gives a discarded value instead of
    // throwing, so a test can check is_discarded() and fail with an ordinary assertion.
    return nlohmann::json::parse(ReadTextFile(run.folder / "state.json"), nullptr, false);
}

TEST(GameRunTest, HeadlessScreenshotIsAnOpaqueBlackView) {
    const GameRun run =
        RunShell({"--headless", "--frames", "3", "--screenshot", "out.png"}, "screenshot");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadTextFile(run.folder / "out.png");
    DecodedImage image;
    ASSERT_TRUE(DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                            u"out.png", image));
    EXPECT_EQ(image.info.width, 800u);
    EXPECT_EQ(image.info.height, 600u);
    ASSERT_EQ(image.argb.size(), 800u * 600u);
    // The alpha byte comes first, so this value is opaque black. The frame loop clears to
    // 0x01000000, whose alpha is 1, so a screenshot that passed the view's alpha through would
    // fail here. ASSERT stops at the first wrong pixel instead of reporting up to 480,000 of them.
    for (const std::uint32_t pixel : image.argb) ASSERT_EQ(pixel, 0xFF000000u);
}

TEST(GameRunTest, StateDumpAndTimedScreenshots) {
    const GameRun run =
        RunShell({"--headless", "--fixed-dt", "0.02", "--seconds", "1", "--dump-state",
                  "state.json", "--screenshot-at", "0.5", "half.png"},
                 "state");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = ReadState(run);
    ASSERT_FALSE(state.is_discarded());
    const nlohmann::json& app = state["app"];
    // The fixed step makes this exact whatever the machine's speed: 1 second / 0.02 = 50 frames.
    // The timed screenshot at 0.5 falls halfway through them.
    EXPECT_EQ(app["frames"], 50);
    EXPECT_EQ(app["title"], "");
    EXPECT_EQ(app["active"], true);
    EXPECT_EQ(app["fullscreen"], true);  // the first run's default
    EXPECT_EQ(app["settings"],
              (nlohmann::json{{"music", 7}, {"sound", 7}, {"fullscreen", 1}, {"slot", 0}}));
    EXPECT_TRUE(std::filesystem::exists(run.folder / "half.png"));
    EXPECT_FALSE(std::filesystem::exists(run.folder / "config"))
        << "a first run writes no settings";
}

TEST(GameRunTest, ReplayedFocusAndKeysTakeTheWindowsOwnWay) {
    const std::filesystem::path folder = FreshTestFolder("replay");
    // Away from 0.2 s to 0.6 s: no frame runs then; Alt+F4 at 1 s ends the game normally.
    WriteText(folder / "input.txt",
              "0.2 focus off\n0.6 focus on\n0.65 text Anna\n1.0 key alt+f4\n");
    // The frame limit of 100 is only a ceiling. If Alt+F4 were ignored, the run would go on past
    // 1.0 s and the frame count below would be too high. Time has to advance while the focus is
    // away, or the event at 0.6 would never fall due. The count is one frame at 0.1 plus four at
    // 0.6, 0.7, 0.8 and 0.9.
    const GameRun run = RunShell({"--headless", "--windowed", "--fixed-dt", "0.1", "--frames",
                                  "100", "--replay", "input.txt", "--dump-state", "state.json"},
                                 "replay", folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = ReadState(run);
    EXPECT_EQ(state["app"]["active"], true);
    // The option wins over the fullscreen default that a first run otherwise gets.
    EXPECT_EQ(state["app"]["fullscreen"], false);
    // Input due by a frame's time is handled before that frame: frames run at 0.1, then (away at
    // 0.2) from 0.6 to 0.9; Alt+F4 ends the game before the frame at 1.0.
    EXPECT_EQ(state["app"]["frames"], 5);
}

TEST(GameRunTest, BadCommandLinesAndReplaysExitWithTwo) {
    const GameRun unknown = RunGame({"--bogus"}, "usage");
    // Code 2 means that the command line or the replay file is wrong; a game that cannot start, or
    // a run that fails, gives 1. Scripts can tell the two apart, so keep them distinct.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown option: --bogus"), std::string::npos);
    EXPECT_NE(unknown.err.find("Usage: keldmoor"), std::string::npos);

    const std::filesystem::path folder = FreshTestFolder("badreplay");
    WriteText(folder / "input.txt", "1.0 click 10 10\n# fine\n2.0 clack 10 10\n");
    const GameRun replay = RunGame({"--headless", "--replay", "input.txt"}, "badreplay", folder);
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.err.find("keldmoor: input.txt: line 3: unknown event"), std::string::npos)
        << replay.err;

    const GameRun missing = RunGame({"--headless", "--replay", "nowhere.txt"}, "noreplay");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("keldmoor: nowhere.txt: cannot read the replay file"),
              std::string::npos)
        << missing.err;
}

TEST(GameRunTest, TracesGoToStandardErrorOnlyWhenVerbose) {
    const GameRun quiet = RunShell({"--headless", "--frames", "2"}, "quiet");
    EXPECT_EQ(quiet.exitCode, 0);
    // The whole of standard error is compared, so a single stray message in a normal run fails the
    // test. The verbose run is only searched for certain lines and may print others.
    EXPECT_EQ(quiet.err, "");
    const GameRun verbose = RunShell({"--headless", "--frames", "2", "--verbose"}, "verbose");
    EXPECT_EQ(verbose.exitCode, 0);
    for (const char* line : {"Graphics device created\n", "AppStartUp ()\n", "Clean Exit\n"})
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line;
    EXPECT_EQ(verbose.out, "");
}

TEST(GameRunTest, HelpAndVersion) {
    const GameRun help = RunGame({"--help"}, "help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot-at T FILE"), std::string::npos);
    const GameRun version = RunGame({"--version"}, "version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with the program's name.
    EXPECT_EQ(version.out.rfind("keldmoor ", 0), 0u);
}

// A data folder whose interface table names the game and its error texts.
void WriteInterfaceTable(const std::filesystem::path& dataFolder) {
    // The rows leave out the third column, and the text of error2 is in quotes. The error box test
    // expects that text without its quotes, so this one row covers both the short rows and the
    // unquoting.
    const std::u16string table =
        u"key\ttext\toverride\r\ntitle\tMoor Test\r\nerror1\tOops\r\nerror2\t\"Already "
        u"running\"\r\n";
    const std::string written = WriteArchive(
        dataFolder / "data" / "text.dat",
        {ArchiveSource::FromBytes(u"text\\interface.txt", EncodeUtf16TextFile(table))});
    // The writer reports its error as text, and an empty text means success. An ASSERT in a helper
    // leaves only the helper, so the calling test still goes on after a failure here.
    ASSERT_EQ(written, "");
}

TEST(GameRunTest, SecondCopyShowsTheErrorBoxAndTheFirstGoesOn) {
    const struct {
        // Chooses whether the interface table is written. Without it the box falls back to
        // built-in wording and the title stays empty.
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
        WriteEmptyArchive(folder);
        if (c.table) WriteInterfaceTable(folder);
        // Both copies go into one shell command so that they overlap. The first runs in the
        // background; the second starts 0.7 s later, which leaves about 1.3 s of the first one's
        // two seconds. Each subshell saves its own exit code, because the shell's status could not
        // carry both. The final wait keeps std::system from returning before the first copy has
        // ended and its files are complete.
        const std::string f = folder.string();
        // The first copy runs for two seconds; the second starts while it runs.
        const std::string command =
            "(" +
            GameCommand(folder,
                        Args({"--headless", "--seconds", "2", "--dump-state", "first.json"})) +
            " 2> " + ShellQuote(f + "/first.err") + "; echo $? > " + ShellQuote(f + "/first.code") +
            ") & " + "sleep 0.7; (" + GameCommand(folder, Args({"--headless", "--frames", "1"})) +
            " 2> " + ShellQuote(f + "/second.err") + "; echo $? > " +
            ShellQuote(f + "/second.code") + "); wait";
        std::system(command.c_str());
        // The code was written by echo and ends in a newline, which atoi ignores.
        EXPECT_EQ(std::atoi(ReadTextFile(folder / "second.code").c_str()), 1);
        EXPECT_NE(ReadTextFile(folder / "second.err").find(c.box), std::string::npos)
            << ReadTextFile(folder / "second.err");
        EXPECT_EQ(std::atoi(ReadTextFile(folder / "first.code").c_str()), 0)
            << ReadTextFile(folder / "first.err");
        const auto state =
            nlohmann::json::parse(ReadTextFile(folder / "first.json"), nullptr, false);
        ASSERT_FALSE(state.is_discarded());
        // The state dump shows that the first copy reached its normal end undisturbed and had read
        // the title from the same table as the box.
        EXPECT_EQ(state["app"]["title"], c.title);
    }
}

// Each mistake a player or a script can make at start ends the run with a message that says what
// is missing or wrong and where the game looked, and an exit code that is not 0.
TEST(GameRunTest, MistakesAtStartFailWithAMessage) {
    const std::filesystem::path copied = FreshTestFolder("copied");
    std::filesystem::copy_file(std::string(KELDMOOR_BINARY_DIR) + "/keldmoor", copied / "keldmoor");
    const std::filesystem::path noArchives = FreshTestFolder("no-archives");
    std::filesystem::create_directories(noArchives / "data");
    // The data folder exists and is not empty, so the complaint must come from the lack of .dat
    // files and not from a missing folder.
    WriteText(noArchives / "data" / "notes.txt", "no archive here");
    const struct {
        std::string name;
        std::vector<std::string> arguments;
        int exitCode;
        // Parts of the message that must all occur in standard error. In the last case the end is
        // worked out from frames: 10 frames of 0.1 s end at 1 second, so an output at 1.5 can
        // never fall due and is refused at the start.
        std::vector<std::string> said;
    } cases[] = {
        {"missing folder",
         {"--headless", "--data", "nowhere"},
         1,
         {"the game folder \"nowhere\" does not exist"}},
        {"no archives",
         {"--headless", "--data", noArchives.string()},
         1,
         {"no game in \"" + noArchives.string() + "\": it holds no data/*.dat archives"}},
        {"game folder as plain argument",
         {"--headless", noArchives.string()},
         1,
         {"holds no data/*.dat"}},
        {"screenshot after the end",
         Args({"--headless", "--seconds", "2", "--screenshot-at", "3", "late.png"}),
         2,
         {"--screenshot-at 3 late.png comes after the run ends at 2 seconds"}},
        {"state dump after the last frame",
         Args({"--headless", "--fixed-dt", "0.1", "--frames", "10", "--dump-state-at", "1.5",
               "late.json"}),
         2,
         {"--dump-state-at 1.5 late.json comes after the run ends at 1 seconds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = RunGame(c.arguments, "mistake");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const std::string& text : c.said)
            EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        // A refused run must not leave a screenshot behind. The check holds trivially for the
        // cases that ask for none.
        EXPECT_FALSE(std::filesystem::exists(run.folder / "late.png"));
    }

    // A copy of the program without a game beside it names both places it looked in.
    std::filesystem::create_directories(copied / "run");
    const std::string f = copied.string();
    // The copy is started directly because the search for a game begins at the program's own
    // place. The XDG variables apply to this one command and keep its settings and runtime files
    // inside the test folder.
    std::system(("cd " + ShellQuote(f) + " && XDG_CONFIG_HOME=" + ShellQuote(f + "/config") +
                 " XDG_RUNTIME_DIR=" + ShellQuote(f + "/run") +
                 " ./keldmoor --headless --frames 5 2> err; echo $? > code")
                    .c_str());
    EXPECT_EQ(ReadTextFile(copied / "code"), "1\n");
    const std::string err = ReadTextFile(copied / "err");
    EXPECT_NE(err.find("no game found"), std::string::npos) << err;
    // The two places are a demo folder beside the program and one under share in the folder above,
    // as in an installed bin and share layout. The second is built with parent_path(), so the
    // message must show it without a ".." in it.
    for (const std::filesystem::path& place :
         {copied / "demo", copied.parent_path() / "share" / "keldmoor" / "demo"})
        EXPECT_NE(err.find("\"" + place.string() + "\""), std::string::npos) << err;
}

TEST(GameRunTest, WithoutADisplayAWindowedRunSaysSoAndHowToRunHeadless) {
    const char* display = std::getenv("DISPLAY");
    // The value is copied first, because the pointer from getenv may not stay valid once the
    // variable is removed.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const GameRun run = RunShell({"--windowed", "--frames", "5"}, "no-display");
    // Put back before any check or skip can leave the test, since later tests in this process and
    // the games they start inherit the environment. The skip comes after this for the same reason.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    if (std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a Wayland display is there";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("there is no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// A run that ends before a timed output's time (here Alt+F4) fails at its end and names it.
TEST(GameRunTest, TimedOutputsTheRunNeverReachedFailTheRun) {
    const std::filesystem::path folder = FreshTestFolder("ended-early");
    WriteText(folder / "input.txt", "0.5 key alt+f4\n");
    // No --frames or --seconds is given, so the end is unknown at the start and the output at 5
    // seconds cannot be refused with code 2. Alt+F4 at 0.5 ends the run after the first screenshot
    // and before the second, which gives code 1.
    const GameRun run =
        RunShell({"--headless", "--fixed-dt", "0.1", "--replay", "input.txt", "--screenshot-at",
                  "0.3", "early.png", "--screenshot-at", "5", "late.png"},
                 "ended-early", folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the run ended before --screenshot-at 5 late.png was due"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "early.png"));
}

// Content that names a file that is not there is traced with its name under --verbose.
TEST(GameRunTest, MissingContentIsTracedByName) {
    // One --exec takes several commands separated by commas. Each bare name is expanded to a
    // folder and extension, such as nowhere to scenes\nowhere.hm2, and the trace must show the
    // full name. Missing content does not fail the run.
    const GameRun run =
        RunShell({"--headless", "--verbose", "--fixed-dt", "0.1", "--seconds", "7", "--audio-file",
                  "mix.wav", "--exec", "scene nowhere, sound nothing, script missing_script"},
                 "missing-content");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* line :
         {"Scene scenes\\nowhere.hm2 not found", "Sound sounds\\nothing.wav not found",
          "Script file text\\scripts\\missing_script.txt not found"})
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
}

// F12 saves the whole view into the pictures folder that the desktop's user-dirs.dirs names, as
// keldmoor-YYYYMMDD-HHMMSS.png; a second one in the same second does not overwrite the first.
TEST(GameRunTest, F12SavesScreenshotsIntoThePicturesFolder) {
    const std::filesystem::path folder = FreshTestFolder("f12");
    std::filesystem::create_directories(folder / "config");
    WriteText(folder / "config" / "user-dirs.dirs",
              "XDG_PICTURES_DIR=\"" + (folder / "shots").string() + "\"\n");
    // Both presses fall due at 0.2 and are handled before the same frame, so the two names would
    // normally carry the same second and clash.
    WriteText(folder / "input.txt", "0.2 key f12\n0.2 key f12\n");
    const GameRun run = RunShell(
        {"--headless", "--verbose", "--fixed-dt", "0.1", "--frames", "4", "--replay", "input.txt"},
        "f12", folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> names;
    // The test never creates this folder, so the game has to make it. Each file is decoded as well
    // as counted, and its full path must have been traced.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots")) {
        names.push_back(entry.path().filename().string());
        const std::string bytes = ReadTextFile(entry.path());
        DecodedImage image;
        ASSERT_TRUE(DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                u"shot.png", image));
        EXPECT_EQ(image.info.width, 800u);
        EXPECT_EQ(image.info.height, 600u);
        EXPECT_NE(run.err.find("Screenshot saved as " + entry.path().string()), std::string::npos)
            << run.err;
    }
    // Directory order is unspecified. After sorting, the numbered file comes first when both share
    // a second, because '-' sorts before '.'; that is why the pattern allows -2 on names[0]. If
    // the clock ticks over between the two, names[0] is a plain name, which also matches.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(keldmoor-\d{8}-\d{6}(-2)?\.png)")))
        << names[0];
    EXPECT_NE(names[0], names[1]);
}

TEST(GameRunTest, TellPathsNamesWhereThePlayersFilesLive) {
    const std::filesystem::path folder = FreshTestFolder("paths");
    WriteInterfaceTable(folder);
    const GameRun run = RunGame({"--tell-paths", folder.string()}, "paths", folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string f = folder.string();
    const char* home = std::getenv("HOME");
    // The output is compared whole. The game's title, "Moor Test", becomes a folder name under the
    // settings and data homes. No user-dirs.dirs exists here, so screenshots fall back to Pictures
    // in the home folder, or under /tmp when HOME is not set.
    EXPECT_EQ(run.out, "game: " + f + "\nsettings: " + f +
                           "/config/brackwell/Moor Test/settings\nprofiles: " + f +
                           "/data/brackwell/Moor Test\nscreenshots: " +
                           (home ? std::string(home) : "/tmp") + "/Pictures\n");
}

}  // namespace
