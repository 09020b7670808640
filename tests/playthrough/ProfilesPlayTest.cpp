// Profiles as a player meets them, through the real binary and one profile folder: quitting in
// the middle of a level and starting the game again goes on from the same place; a second player
// keeps a game of their own beside the first; deleting the first player moves the second down to
// slot 1.
#include <gtest/gtest.h>

#include <fstream>

#include "playthrough/DemoRun.h"
#include "playthrough/WholeGameMoves.h"

namespace {

namespace fs = std::filesystem;

int TagValue(const nlohmann::json& dump, const std::string& name) {
    for (const auto& [tag, value] : Tags(dump))
        if (tag == name) return value;
    return -1;
}

std::vector<std::string> Items(const nlohmann::json& dump) {
    std::vector<std::string> items;
    for (const auto& item : dump["sidebar"]["items"]) items.push_back(item.get<std::string>());
    return items;
}

// One start of the game in `folder` with the replay `input`, ending by Quit or after `seconds`.
GameRun Start(const fs::path& folder, const std::string& name, const std::string& input,
              double seconds, const std::vector<std::pair<double, std::string>>& dumps) {
    std::ofstream(folder / (name + ".replay")) << input;
    std::vector<std::string> arguments =
        DemoReplayArguments(seconds, folder / (name + ".replay"), name + "-end.json");
    for (const auto& [at, file] : dumps)
        arguments.insert(arguments.end(), {"--dump-state-at", std::to_string(at), file});
    return RunGame(arguments, name, folder);
}

// Where things are: the vestry 700,190 on the first map; the in-game menu's Quit 400,403; the main
// menu's Play 400,300, Players 400,370 and Quit 400,510; the players box's rows from 400,219 down
// by 41, its New 275,448, Delete 400,448 and Done 525,448.
TEST(ProfilesPlayTest, QuitMidLevelGoesOnASecondPlayerKeepsTheirsDeletingMovesTheOtherDown) {
    const fs::path folder = FreshTestFolder("profiles-play");
    const auto key = ItemClickPoints("n1_vestry", {"key.png"}, false).at(0);
    const std::string keyClick = std::to_string(key.first) + " " + std::to_string(key.second);

    // Anna starts a relaxed game, reads the opening story, finds the key in the vestry, then leaves
    // by the in-game menu's Quit and the main menu's Quit (which asks first).
    const GameRun first =
        Start(folder, "first",
              "14.5 text Anna\n15.0 key return\n17.5 click 400 300\n"
              "18.1 click 400 282\n22.1 click 700 190\n23.1 key return\n28.0 click " +
                  keyClick +
                  "\n29.5 key return\n31.0 key escape\n"
                  "32.0 click 400 403\n37.0 click 400 510\n38.0 key return\n",
              60, {{30.5, "first-vestry.json"}});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json before = ReadStateDump(folder / "first-vestry.json");
    ASSERT_TRUE(before.is_object()) << first.err;
    EXPECT_EQ(Items(before), std::vector<std::string>{"key"});
    EXPECT_LT(ReadStateDump(folder / "first-end.json")["app"].value("frames", 0), 60 / 0.05 - 10)
        << "Quit ended the run";

    // Started again: the menu greets Anna, Play goes on at the map, the vestry shows its list with
    // the key found and the key in the bag. Then a second player, Ben, from the players box: a
    // new game of his own (the mode box), relaxed, back to the main menu by the map's Menu.
    const GameRun second = Start(
        folder, "second",
        "16.0 click 400 300\n20.5 click 700 190\n"              // Play, the vestry
        "25.0 key escape\n26.0 click 400 403\n"                 // the in-game menu's Quit
        "31.0 click 400 370\n32.0 click 275 448\n"              // Players, New
        "33.0 text Ben\n33.5 key return\n34.5 click 525 448\n"  // Ben, Done
        "36.0 click 400 300\n37.0 click 400 282\n"              // Play: the mode box, relaxed
        "42.0 click 100 45\n"                                   // the map's Menu
        "47.0 click 400 370\n48.0 click 400 219\n49.0 click 525 448\n",  // Players, Anna, Done
        55,
        {{14.5, "second-menu.json"},
         {24.0, "second-vestry.json"},
         {41.0, "second-ben.json"},
         {50.5, "second-anna.json"}});
    const nlohmann::json menu = ReadStateDump(folder / "second-menu.json");
    ASSERT_TRUE(menu.is_object()) << second.err;
    EXPECT_EQ(menu["screen"].value("playerName", ""), "Anna");
    const nlohmann::json vestry = ReadStateDump(folder / "second-vestry.json");
    EXPECT_EQ(SceneName(vestry), "n1_vestry.hm2");
    EXPECT_EQ(Items(vestry), std::vector<std::string>{"key"});
    bool keyFound = false;
    for (const auto& line : vestry["screen"]["lines"])
        if (line.value("text", "") == "Iron key") keyFound = line.value("done", false);
    EXPECT_TRUE(keyFound) << "the list goes on where Anna left it";
    const nlohmann::json ben = ReadStateDump(folder / "second-ben.json");
    EXPECT_EQ(ben["player"].value("name", ""), "Ben");
    EXPECT_EQ(ben["player"].value("slot", 0), 2);
    EXPECT_EQ(SceneName(ben), "node1_map.hm2");
    EXPECT_TRUE(Items(ben).empty()) << "Ben's game is his own";
    const nlohmann::json anna = ReadStateDump(folder / "second-anna.json");
    EXPECT_EQ(anna["player"].value("name", ""), "Anna");
    EXPECT_EQ(anna["player"].value("slot", 0), 1);
    EXPECT_EQ(TagValue(anna, "item_key"), 0) << "Anna's key came back with her profile";

    // Deleting Anna (the current player, slot 1) moves Ben's profile down to slot 1.
    const GameRun third = Start(folder, "third",
                                "16.0 click 400 370\n17.0 click 400 448\n18.0 key return\n"
                                "19.5 click 525 448\n",
                                22, {{21.0, "third-after.json"}});
    const nlohmann::json after = ReadStateDump(folder / "third-after.json");
    ASSERT_TRUE(after.is_object()) << third.err;
    EXPECT_EQ(after["player"].value("name", ""), "Ben");
    EXPECT_EQ(after["player"].value("slot", 0), 1);
    const fs::path profiles = after["player"].value("folder", "");
    EXPECT_TRUE(fs::exists(profiles / "slot1.hm2"));
    EXPECT_FALSE(fs::exists(profiles / "slot2.hm2"));
}

}  // namespace
