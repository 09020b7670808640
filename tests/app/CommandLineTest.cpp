#include <gtest/gtest.h>

#include <functional>

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "platform/WindowMessage.h"

namespace {

// --fullscreen cannot join the long list, because it and --windowed exclude each other; it is
// parsed on its own at the end.
TEST(CommandLineTest, ReadsEveryOption) {
    const auto result = ParseCommandLine({"--data",
                                          "game",
                                          "--windowed",
                                          "--scale",
                                          "2",
                                          "--software",
                                          "--verbose",
                                          "--headless",
                                          "--fixed-dt",
                                          "0.02",
                                          "--frames",
                                          "30",
                                          "--seconds",
                                          "4.5",
                                          "--seed",
                                          "42",
                                          "--replay",
                                          "r.txt",
                                          "--dump-state",
                                          "s.json",
                                          "--screenshot",
                                          "last.png",
                                          "--screenshot-at",
                                          "1.5",
                                          "a.png",
                                          "--screenshot-at",
                                          "2",
                                          "b.png",
                                          "--dump-state-at",
                                          "3.25",
                                          "at.json",
                                          "--audio-file",
                                          "mix.wav"});
    // The test stops here on an error, because the checks below dereference optional values that a
    // failed parse might leave unset.
    ASSERT_EQ(result.error, "");
    const LaunchOptions& o = result.options;
    EXPECT_EQ(*o.dataFolder, "game");
    // fullscreen is an optional, and an empty one does not equal false, so this also shows that
    // --windowed set it.
    EXPECT_EQ(o.fullscreen, false);
    EXPECT_EQ(o.scale, 2);
    EXPECT_TRUE(o.software && o.verbose && o.headless);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(*o.frames, 30);
    EXPECT_DOUBLE_EQ(*o.seconds, 4.5);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(*o.replayFile, "r.txt");
    EXPECT_EQ(*o.dumpStateFile, "s.json");
    EXPECT_EQ(*o.screenshotFile, "last.png");
    // Each use of --screenshot-at adds an entry, in the order given. The size is asserted before
    // the indexing, which could otherwise run past the end.
    ASSERT_EQ(o.screenshotsAt.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshotsAt[0].seconds, 1.5);
    EXPECT_EQ(o.screenshotsAt[1].file, "b.png");
    ASSERT_EQ(o.stateDumpsAt.size(), 1u);
    EXPECT_DOUBLE_EQ(o.stateDumpsAt[0].seconds, 3.25);
    EXPECT_EQ(o.stateDumpsAt[0].file, "at.json");
    EXPECT_EQ(*o.audioFile, "mix.wav");
    const auto authoring = ParseCommandLine({"--inspect", "--watch", "--record", "input.replay"});
    ASSERT_EQ(authoring.error, "");
    EXPECT_TRUE(authoring.options.inspect && authoring.options.watch);
    EXPECT_EQ(*authoring.options.recordFile, "input.replay");
    EXPECT_EQ(ParseCommandLine({"--fullscreen"}).options.fullscreen, true);
    // With neither option the value stays unset, which is distinct from an explicit false.
    EXPECT_FALSE(ParseCommandLine({}).options.fullscreen.has_value());
}

// The forms a player or a script may write, and what each one sets.
TEST(CommandLineTest, AcceptsEveryForm) {
    // An equals sign supplies one value: with --screenshot-at=2.5 the file still follows as the
    // next argument. It also lets a value begin with dashes, as --odd.json does. A bare word is
    // the data folder, even between options. Repeating --windowed is accepted, and the seed
    // reaches the largest unsigned 32-bit number.
    const struct {
        std::vector<std::string> arguments;
        std::function<bool(const LaunchOptions&)> holds;
    } cases[] = {
        {{"--scale=3"}, [](const LaunchOptions& o) { return o.scale == 3; }},
        {{"--data=my game"}, [](const LaunchOptions& o) { return o.dataFolder == "my game"; }},
        {{"--screenshot-at=2.5", "a.png"},
         [](const LaunchOptions& o) {
             return o.screenshotsAt.size() == 1 && o.screenshotsAt[0].file == "a.png";
         }},
        {{"/home/ann/games/moor"},
         [](const LaunchOptions& o) { return o.dataFolder == "/home/ann/games/moor"; }},
        {{"--verbose", "moor", "--windowed"},
         [](const LaunchOptions& o) {
             return o.dataFolder == "moor" && o.verbose && o.fullscreen == false;
         }},
        {{"-h"}, [](const LaunchOptions& o) { return o.help; }},
        {{"-V"}, [](const LaunchOptions& o) { return o.version; }},
        {{"--tell-paths"}, [](const LaunchOptions& o) { return o.tellPaths; }},
        {{"--check", "moor"},
         [](const LaunchOptions& o) { return o.check && o.dataFolder == "moor"; }},
        {{"--windowed", "--windowed"},
         [](const LaunchOptions& o) { return o.fullscreen == false; }},
        {{"--seed", "4294967295"}, [](const LaunchOptions& o) { return o.seed == 4294967295u; }},
        {{"--dump-state=--odd.json"},
         [](const LaunchOptions& o) { return o.dumpStateFile == "--odd.json"; }},
    };
    for (const auto& c : cases) {
        const CommandLineResult result = ParseCommandLine(c.arguments);
        EXPECT_EQ(result.error, "") << c.arguments[0];
        EXPECT_TRUE(c.holds(result.options)) << c.arguments[0];
    }
}

// Each mistake is refused with a message that names what was wrong and what is allowed.
TEST(CommandLineTest, RefusesWhatItDoesNotUnderstand) {
    // Some rows hold the whole message, others just the part that matters. The -1 after --frames
    // is read as a value and refused for its range, while --headless after --replay is reported as
    // an option standing where the value belongs. Ranges are probed just outside their ends: 0 and
    // 9 for a scale from 1 to 8. A folder from --data and a bare word together count as given
    // twice.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"-x"}, "unknown option: -x"},
        {{"one", "two"}, "the game folder is given twice: one and two"},
        {{"--data", "one", "two"}, "given twice"},
        {{"--data"}, "--data needs a folder"},
        {{"--frames", "ten"}, "bad value for --frames: \"ten\" (a whole number, 0 or more)"},
        {{"--frames", "-1"}, "0 or more"},
        {{"--fixed-dt", "0"}, "(seconds above 0, at most 10)"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--scale", "0"}, "(a whole number from 1 to 8)"},
        {{"--scale=9"}, "bad value for --scale: \"9\" (a whole number from 1 to 8)"},
        {{"--seed", "-3"}, "from 0 to 4294967295"},
        {{"--seconds", "1x"}, "--seconds"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs a file after its time"},
        {{"--screenshot-at", "x", "a.png"}, "bad time for --screenshot-at: \"x\""},
        {{"--screenshot-at", "1", "--headless"},
         "--screenshot-at needs a file after its time, not the option --headless"},
        {{"--replay", ""}, "--replay"},
        {{"--replay", "--headless"}, "not the option --headless"},
        {{"--dump-state-at", "2"}, "--dump-state-at"},
        {{"--dump-state-at", "-1", "s.json"}, "0 or more"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen exclude each other"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--verbose=1"}, "--verbose takes no value"},
    };
    for (const auto& [arguments, message] : cases) {
        const std::string error = ParseCommandLine(arguments).error;
        // find() returns npos when the expected text is absent; the failure then prints the first
        // argument and the full message.
        EXPECT_NE(error.find(message), std::string::npos) << arguments[0] << ": " << error;
    }
}

// The script has 17 lines and gives 15 events: the comment and the blank line add none. One line
// ends in a carriage return and must still parse.
TEST(ReplayTest, ReadsEveryKindOfEvent) {
    const auto parsed = ParseReplay(
        "# a comment\n"
        "2.5 click 400 300\n"
        "\n"
        "2.6 down 10 10\r\n"
        "2.9 up 60 10\n"
        "3.0 rclick 10 10\n"
        "4.0 key escape\n"
        "4.1 key alt+f4\n"
        "4.15 key q\n"
        "4.16 key 7\n"
        "4.17 key delete\n"
        "4.2 text Anna Maria\n"
        "5.0 move 200.5 100\n"
        "6.0 focus off\n"
        "6.5 focus on\n"
        "7 char 32\n"
        "7.5 key f3\n");
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    using K = ReplayEvent::Kind;
    // The text and char lines both give a Text event, so that kind appears twice under different
    // script words.
    const std::vector<K> kinds = {K::Click, K::Down,  K::Up,    K::RightClick, K::Key,
                                  K::Key,   K::Key,   K::Key,   K::Key,        K::Text,
                                  K::Move,  K::Focus, K::Focus, K::Text,       K::Key};
    // Asserted before the loop and the fixed indexes below, which need all 15 events to be there.
    ASSERT_EQ(parsed.events.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(parsed.events[i].kind, kinds[i]) << i;
    const auto& e = parsed.events;
    EXPECT_DOUBLE_EQ(e[0].seconds, 2.5);
    EXPECT_EQ(e[0].x, 400);
    EXPECT_EQ(e[0].y, 300);
    EXPECT_EQ(e[4].key, vk::kEscape);
    EXPECT_EQ(e[5].key, vk::kF4);
    // alt+f4 becomes the F4 key with a separate alt flag.
    EXPECT_TRUE(e[5].alt);
    // Letters are lower case in the script, while their key codes are the upper-case characters.
    EXPECT_EQ(e[6].key, 'Q');
    EXPECT_EQ(e[7].key, '7');
    EXPECT_EQ(e[8].key, vk::kDelete);
    // The text runs to the end of the line, with its inner space kept.
    EXPECT_EQ(e[9].text, "Anna Maria");
    EXPECT_FLOAT_EQ(e[10].x, 200.5f);
    EXPECT_FALSE(e[11].focus);
    EXPECT_TRUE(e[12].focus);
    // char takes a character's number: 32 is the space.
    EXPECT_EQ(e[13].text, " ");
    EXPECT_EQ(e[14].key, vk::kF3);
}

// Both a and c stand at time 3, and a must stay ahead of c. Times may repeat from line to line,
// but a smaller one is refused, as the tests below show.
TEST(ReplayTest, LinesWithTheSameTimeKeepTheirOrder) {
    const auto parsed = ParseReplay("1 key b\n3 key a\n3 key c\n");
    ASSERT_EQ(parsed.events.size(), 3u);
    EXPECT_EQ(parsed.events[1].key, 'A');
    EXPECT_EQ(parsed.events[2].key, 'C');
}

TEST(ReplayTest, NamesTheFirstLineThatDoesNotParse) {
    const std::pair<const char*, int> cases[] = {
        {"1 click 1 2\nx click 1 2\n", 2},
        {"1 click 1\n", 1},
        {"\n\n1 key f1\n", 3},
        {"1 key\n", 1},
        {"-1 move 1 1\n", 1},
        {"1 focus maybe\n", 1},
        {"1 text\n", 1},
        {"1 jump 1 1\n", 1},
        {"1 move 1 1 1\n", 1},
        {"1 click 1 2\n2 click 3 4\n3 hop\n4 bad\n", 3},
        {"inf key a\n", 1},
        {"3 key a\n# later\n1 key b\n", 3},
        {"1 key a\n2 key b\n1.5 key c\n", 3},
        {"0.5 click 1e30 -1e30\n", 1},
        {"1 move 10 10\n2 down -1 5\n", 2},
        {"1 up 800 0\n", 1},
        {"1 rclick 0 600\n", 1},
        {"1 move 1 nan\n", 1},
        {"1 char 31\n", 1},
        {"1 char 55296\n", 1},
        {"1 char 65.5\n", 1},
        {"1 char\n", 1},
    };
    for (const auto& [text, line] : cases) {
        const auto parsed = ParseReplay(text);
        EXPECT_EQ(parsed.errorLine, line) << text;
        EXPECT_NE(parsed.error, "") << text;
        // A script with an error gives no events at all, even when good lines come before the bad
        // one.
        EXPECT_TRUE(parsed.events.empty());
    }
    // The window's whole range, edges included, and what lies beyond it.
    EXPECT_EQ(ParseReplay("1 click 0 0\n2 up 799.5 599.5\n").errorLine, 0);
    // The message names the event word, up, as well as the range.
    EXPECT_EQ(ParseReplay("1 click 0 0\n2 up 1e30 -1e30\n").error,
              "up x and y lie outside the 800 x 600 window");
}

TEST(ReplayTest, MessagesNameTheValidChoices) {
    // The whole key list is part of the expected text, so a key name added to the message means
    // changing this test too.
    EXPECT_NE(ParseReplay("1 key f1\n")
                  .error.find("unknown key name \"f1\" (the keys are escape, return, space, "
                              "backspace, delete, a..z, 0..9, f3, f5, f11, f12, alt+f4 and "
                              "alt+return)"),
              std::string::npos);
    EXPECT_NE(ParseReplay("2 key a\n1 key b\n").error.find("before the line above it"),
              std::string::npos);
}

}  // namespace
