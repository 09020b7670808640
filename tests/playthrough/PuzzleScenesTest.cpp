// The demo's puzzle scenes played by the real binary: each is entered by a script, played with
// the mouse, and checked through the state dump (the screen's own state, the sounds) and, mid
// play, against a golden picture.
#include <gtest/gtest.h>

#include <fstream>

#include "playthrough/DemoRun.h"
#include "support/DemoPlayer.h"

namespace {

struct Moment {
    double at;
    std::string name;  // of the dump and the screenshot
};

GameRun PlayPuzzle(const std::string& name, const std::string& script, const std::string& input,
                   const std::vector<Moment>& moments) {
    const std::filesystem::path folder = DemoWithoutSplash("puzzle-" + name);
    GiveTheDemoAPlayer(folder);
    std::ofstream(folder / "input.replay") << input;
    std::vector<std::string> arguments =
        DemoReplayArguments(12, folder / "input.replay", "", folder / "game", {"--exec", script});
    for (const Moment& m : moments) {
        arguments.insert(arguments.end(),
                         {"--dump-state-at", std::to_string(m.at), m.name + ".json",
                          "--screenshot-at", std::to_string(m.at), m.name + ".png"});
    }
    return RunGame(arguments, name, folder);
}

nlohmann::json Screen(const GameRun& run, const std::string& moment) {
    const nlohmann::json dump = ReadStateDump(run.folder / (moment + ".json"));
    EXPECT_TRUE(dump.is_object()) << run.err;
    return dump.is_object() ? dump.value("screen", nlohmann::json()) : nlohmann::json();
}

// The sound was started and still holds its channel (a short sound may have ended already).
bool Started(const GameRun& run, const std::string& moment, const std::string& sound) {
    const nlohmann::json dump = ReadStateDump(run.folder / (moment + ".json"));
    for (const auto& channel : dump["sounds"].value("channels", nlohmann::json::array())) {
        if (channel.value("path", "") == sound) return true;
    }
    return false;
}

// Letter tiles stand at x = 190 + 22 i, y = 500; node 1's six slots at x = 342 + 45 i, y = 450.
// A placed letter takes about a second to appear everywhere in the message; a drop beside the
// slots sounds a miss only when no such reveal runs.
TEST(PuzzleScenesTest, DecodeTakesLettersOnSlotsMissesBesideThemAndClearsThem) {
    const GameRun run = PlayPuzzle(
        "decode", "tag current_node 1, state decode_location n1_harbour, scene n1_decode, fade in",
        "5.0 down 195 505\n5.2 move 360 462\n5.4 up 360 462\n"  // A on the first slot
        "6.6 down 217 505\n6.8 move 700 300\n7.0 up 700 300\n"  // B dropped on the letter
        "7.3 rclick 360 462\n"                                  // the first slot cleared
        "8.0 down 239 505\n8.2 move 405 462\n8.4 up 405 462\n"  // C on the second slot
        "8.5 down 261 505\n8.6 move 480 470\n",                 // D dragged over the third
        {{5.45, "placed"}, {7.05, "missed"}, {7.4, "cleared"}, {8.7, "dragging"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;

    const nlohmann::json placed = Screen(run, "placed");
    EXPECT_EQ(placed.value("type", ""), "decode");
    ASSERT_EQ(placed["slots"].size(), 6u);
    EXPECT_EQ(placed["slots"][0].value("guess", ""), "A");
    EXPECT_TRUE(placed.value("revealing", false));
    EXPECT_TRUE(Started(run, "placed", "sounds\\hint2.wav"));

    const nlohmann::json missed = Screen(run, "missed");
    for (const auto& slot : missed["slots"]) EXPECT_NE(slot.value("guess", ""), "B");
    EXPECT_TRUE(Started(run, "missed", "sounds\\miss.wav"));

    EXPECT_EQ(Screen(run, "cleared")["slots"][0].value("guess", "?"), "");

    const nlohmann::json dragging = Screen(run, "dragging");
    EXPECT_EQ(dragging["slots"][1].value("guess", ""), "C");
    EXPECT_EQ(dragging.value("dragged", ""), "D");
    ExpectScreenshotMatchesGolden(run.folder / "dragging.png", "decode_dragging");
}

// Node 1's grid: 9 x 9 cells of 32 pixels on a pitch of 34 from (323, 148).
TEST(PuzzleScenesTest, CannonballOpensAroundTheFirstStoneAndFlagsOnARightPress) {
    const GameRun run = PlayPuzzle("cannonball", "tag current_node 1, scene n1_cannonball, fade in",
                                   "5.0 click 475 300\n5.5 rclick 611 436\n", {{6.0, "opened"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json screen = Screen(run, "opened");
    EXPECT_EQ(screen.value("type", ""), "cannonball");
    EXPECT_EQ(screen.value("width", 0), 9);
    EXPECT_FALSE(screen.value("gameOver", true));
    const auto& cells = screen["cells"];
    const auto& content = screen["content"];
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[40], 0);
    EXPECT_NE(content[40], 9);
    int balls = 0;
    for (const auto& c : content) balls += c == 9;
    EXPECT_EQ(balls, 10);
    // The corner stone is flagged, unless the first stone's area had opened it already.
    EXPECT_EQ(cells[80] == 2, screen["flags"] == nlohmann::json::array({80}));
    ExpectScreenshotMatchesGolden(run.folder / "opened.png", "cannonball_opened");
}

// Stage 0's row "DEK POLE" stands from x = 306 on the board, its tiles at y = 366.
TEST(PuzzleScenesTest, AnagramSwapsTwoTilesWithASlideAndASound) {
    const GameRun run = PlayPuzzle("anagram", "tag current_node 1, scene n1_anagram, fade in",
                                   "5.0 click 331 400\n5.5 click 489 400\n",
                                   {{5.2, "selected"}, {5.7, "sliding"}, {7.0, "swapped"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json selected = Screen(run, "selected");
    EXPECT_EQ(selected.value("type", ""), "anagram");
    EXPECT_EQ(selected.value("row", ""), "DEK POLE");
    EXPECT_EQ(selected.value("selected", -2), 0);

    const nlohmann::json sliding = Screen(run, "sliding");
    EXPECT_TRUE(sliding.value("sliding", false));
    EXPECT_EQ(sliding.value("other", -2), 4);
    EXPECT_TRUE(Started(run, "sliding", "sounds\\slide1.wav") ||
                Started(run, "sliding", "sounds\\slide2.wav"));
    ExpectScreenshotMatchesGolden(run.folder / "sliding.png", "anagram_sliding");

    const nlohmann::json swapped = Screen(run, "swapped");
    EXPECT_EQ(swapped.value("row", ""), "PEK DOLE");
    EXPECT_FALSE(swapped.value("sliding", true));
    EXPECT_EQ(swapped.value("selected", -2), -1);
}

// The demo's hidden-object level, the vestry, entered again with a list kept in its states: the
// prayer book on the chest under the table is found and its line fades out; a press on what is then
// the first line, the hand bell, whose sparkle was bought before, sparkles over the bell at once.
TEST(PuzzleScenesTest, TheVestryLevelFadesAFoundLineAndSparklesAHint) {
    const GameRun run = PlayPuzzle(
        "vestry",
        "tag current_node 1, tag node1_count 1, tag hint_count 10, tag intro_seen, "
        "tag n1_vestry_hint_bell.png 4, "
        "tag n1_vestry_started 0, state n1_vestry_item0 book.png, state n1_vestry_item1 bell.png, "
        "state n1_vestry_item2 coin1.png, state n1_vestry_item3 coin2.png, state n1_vestry_item4 "
        "coin3.png, "
        "state n1_vestry_item5 feather.png, scene n1_vestry, fade in",
        "6.0 click 478 490\n8.0 click 90 199\n", {{6.5, "fading"}, {9.0, "sparkle"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json fading = Screen(run, "fading");
    EXPECT_EQ(fading.value("type", ""), "ho");
    const nlohmann::json lines = fading.value("lines", nlohmann::json::array());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].value("text", ""), "Prayer book");
    EXPECT_TRUE(lines[0].value("done", false));
    EXPECT_EQ(lines[1].value("text", ""), "Hand bell");
    EXPECT_EQ(lines[2].value("text", ""), "3 gold coins");
    EXPECT_EQ(lines[3].value("text", ""), "Quill");
    ExpectScreenshotMatchesGolden(run.folder / "fading.png", "vestry_line_fading");

    const nlohmann::json dump = ReadStateDump(run.folder / "sparkle.json");
    EXPECT_EQ(dump["sidebar"]["hints"].value("count", 0), 10) << "a bought sparkle costs nothing";
    EXPECT_EQ(dump["sidebar"]["hints"].value("hintedItem", ""), "scenes\\n1_vestry\\bell.png");
    ExpectScreenshotMatchesGolden(run.folder / "sparkle.png", "vestry_hint_sparkle");
}

}  // namespace
