// The whole demo game played by the real binary from a new profile to the closing story and the
// main menu: at every chapter the scene, the chapter (the tag current_node), the side panel's
// items, documents and gems; golden pictures of the screen types the first playthrough does not
// show; every hint bought once, the scripts' effects, every box number opened and no text shown
// without its key; the same game in timed mode with the first level's clock run out once. Then
// profiles: quitting in the middle of a level and starting again goes on from there, a second
// player keeps a game of their own, and deleting a player moves the one after it down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "playthrough/DemoRun.h"
#include "playthrough/WholeGameMoves.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Numbers = std::vector<int>;

struct Expected {
    std::string checkpoint;
    std::string scene;
    int node;
    Names items;      // in the bag, in the order the side panel shows them
    Numbers gems;     // resting in the side panel's frame
    Names documents;  // in the documents panel
    std::string golden;
};

const Names kScroll = {"scroll"};
const Names kChart = {"scroll", "chart"};
const Names kLetters = {"scroll", "chart", "yeomanletter2"};

const std::vector<Expected> kChapters = {
    {"node1_map", "node1_map.hm2", 1, {}, {}, {}, ""},
    {"n1_vestry", "n1_vestry.hm2", 1, {}, {}, {}, ""},
    {"arch_puzzle", "arch_puzzle.hm2", 1, {"key", "oil"}, {}, {}, "whole_arch"},
    {"gate_open", "arch_puzzle.hm2", 1, {}, {}, {}, ""},
    {"n1_anagram", "n1_anagram.hm2", 1, {}, {}, {}, ""},
    {"scroll_whole", "n1_anagram.hm2", 1, {}, {}, kScroll, "whole_scroll"},
    {"arch_done", "arch_puzzle.hm2", 1, {}, {1}, kScroll, ""},
    {"node2_map", "node2_map.hm2", 2, {}, {1}, kScroll, ""},
    {"n2_shrine", "n2_shrine.hm2", 2, {}, {1}, kScroll, ""},
    {"node2_map_again", "node2_map.hm2", 2, {"geode", "mallet"}, {1}, kScroll, ""},
    {"n2_passage", "n2_passage.hm2", 2, {"geode", "mallet"}, {1}, kScroll, ""},
    {"node2_done", "node2_map.hm2", 2, {}, {1}, kChart, ""},
    {"node3_map", "node3_map.hm2", 3, {}, {1}, kChart, ""},
    {"n3_gallery", "n3_gallery.hm2", 3, {}, {1}, kChart, ""},
    {"paintings", "paintings.hm2", 3, {}, {1}, kChart, "whole_paintings"},
    {"node4_map", "node4_map.hm2", 4, {}, {1, 2}, kChart, ""},
    {"n4_quay", "n4_quay.hm2", 4, {}, {1, 2}, kChart, ""},
    {"n4_clues", "n4_clues.hm2", 4, {}, {1, 2}, kChart, "whole_clues"},
    {"node4_done", "node4_map.hm2", 4, {}, {1, 2, 8}, kChart, ""},
    {"node5_map", "node5_map.hm2", 5, {}, {1, 2, 8}, kChart, ""},
    {"n5_belfry", "n5_belfry.hm2", 5, {}, {1, 2, 8}, kChart, ""},
    {"music_puzzle", "music_puzzle.hm2", 5, {}, {1, 2, 8}, kChart, "whole_bells"},
    {"node6_map", "node6_map.hm2", 6, {}, {1, 2, 3, 8}, kChart, ""},
    {"n6_garden", "n6_garden.hm2", 6, {}, {1, 2, 3, 8}, kChart, ""},
    {"garden_puzzle", "garden_puzzle.hm2", 6, {"trowel"}, {1, 2, 3, 8}, kChart, ""},
    {"n6_letter", "n6_letter.hm2", 6, {}, {1, 2, 3, 8}, kChart, "whole_torn_letter"},
    {"node7_map", "node7_map.hm2", 7, {}, {1, 2, 3, 8}, kLetters, ""},
    {"n7_cottage", "n7_cottage.hm2", 7, {}, {1, 2, 3, 8}, kLetters, ""},
    {"white_puzzle", "white_puzzle.hm2", 7, {}, {1, 2, 3, 8}, kLetters, ""},
    {"node8_map", "node8_map.hm2", 8, {}, {1, 2, 3, 4, 8}, kLetters, ""},
    {"n8_library", "n8_library.hm2", 8, {}, {1, 2, 3, 4, 8}, kLetters, ""},
    {"blue_puzzle", "blue_puzzle.hm2", 8, {"prism", "knight"}, {1, 2, 3, 4, 8}, kLetters, ""},
    {"node9_map", "node9_map.hm2", 9, {}, {1, 2, 3, 4, 6, 8}, kLetters, ""},
    {"n9_hall", "n9_hall.hm2", 9, {}, {1, 2, 3, 4, 6, 8}, kLetters, ""},
    {"green_puzzle",
     "green_puzzle.hm2",
     9,
     {"figurine1", "figurine2", "figurine3", "figurine4", "figurine5"},
     {1, 2, 3, 4, 6, 8},
     kLetters,
     "whole_figurines"},
    {"node10_map", "node10_map.hm2", 10, {}, {1, 2, 3, 4, 5, 6, 8}, kLetters, ""},
    {"n10_throne", "n10_throne.hm2", 10, {}, {1, 2, 3, 4, 5, 6, 8}, kLetters, ""},
    {"node10_done", "node10_map.hm2", 10, {}, {1, 2, 3, 4, 5, 6, 8}, kLetters, ""},
    {"node11_map", "node11_map.hm2", 11, {}, {1, 2, 3, 4, 5, 6, 8}, kLetters, ""},
    {"n11_crypt", "n11_crypt.hm2", 11, {}, {1, 2, 3, 4, 5, 6, 8}, kLetters, ""},
    {"tomb_puzzle",
     "tomb_puzzle.hm2",
     11,
     {"chunk1", "chunk2", "chunk3"},
     {1, 2, 3, 4, 5, 6, 8},
     kLetters,
     "whole_tomb"},
    {"node12_map", "node12_map.hm2", 12, {}, {1, 2, 3, 4, 5, 6, 7, 8}, kLetters, ""},
    {"n12_gems", "n12_gems.hm2", 12, {}, {1, 2, 3, 4, 5, 6, 7, 8}, kLetters, "whole_gems"},
    {"mainmenu", "mainmenu.hm2", 12, {}, {1, 2, 3, 4, 5, 6, 7, 8}, kLetters, ""},
    {"help_page3", "mainmenu.hm2", 12, {}, {1, 2, 3, 4, 5, 6, 7, 8}, kLetters, "whole_help"},
    {"credits", "mainmenu.hm2", 12, {}, {1, 2, 3, 4, 5, 6, 7, 8}, kLetters, "whole_credits"},
};

int TagValue(const nlohmann::json& dump, const std::string& name) {
    for (const auto& [tag, value] : Tags(dump))
        if (tag == name) return value;
    return -1;
}

Names NameList(const nlohmann::json& list) {
    Names names;
    for (const auto& name : list) names.push_back(name.get<std::string>());
    return names;
}

struct WholeRun {
    GameRun run;
    WholeGameMoves moves;
    fs::path Dump(const std::string& checkpoint) const {
        return run.folder / (checkpoint + ".json");
    }
};

WholeRun PlayWholeGame(bool timed, bool pictures) {
    WholeRun whole{{}, WholeGameMoves::Play(timed)};
    const fs::path folder = FreshTestFolder(timed ? "whole-timed" : "whole-relaxed");
    std::ofstream(folder / "whole.replay") << whole.moves.replay();
    std::vector<std::string> arguments =
        DemoReplayArguments(whole.moves.end() + 10, folder / "whole.replay", "end.json",
                            DemoDataFolder(), {"--verbose"});
    for (const auto& [name, at] : whole.moves.checkpoints()) {
        arguments.insert(arguments.end(), {"--dump-state-at", std::to_string(at), name + ".json"});
        if (pictures)
            arguments.insert(arguments.end(),
                             {"--screenshot-at", std::to_string(at), name + ".png"});
    }
    whole.run = RunGame(arguments, timed ? "whole-timed" : "whole-relaxed", folder);
    return whole;
}

void ExpectChapters(const WholeRun& whole, bool pictures) {
    for (const Expected& e : kChapters) {
        SCOPED_TRACE(e.checkpoint);
        const nlohmann::json dump = ReadStateDump(whole.Dump(e.checkpoint));
        ASSERT_TRUE(dump.is_object()) << whole.run.err;
        EXPECT_EQ(SceneName(dump), e.scene);
        EXPECT_EQ(TagValue(dump, "current_node"), e.node);
        EXPECT_EQ(NameList(dump["sidebar"]["items"]), e.items);
        EXPECT_EQ(NameList(dump["sidebar"]["documents"]), e.documents);
        EXPECT_EQ(dump["sidebar"]["gems"].get<Numbers>(), e.gems);
        if (pictures && !e.golden.empty())
            ExpectScreenshotMatchesGolden(whole.run.folder / (e.checkpoint + ".png"), e.golden);
    }
    // The game ends at the main menu with the crown whole and every box and fade at rest.
    const nlohmann::json end = ReadStateDump(whole.run.folder / "end.json");
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(SceneName(end), "mainmenu.hm2");
    EXPECT_EQ(TagValue(end, "node12_puzzlestate"), 2);
    EXPECT_EQ(end["boxes"].value("current", nlohmann::json()), nullptr);
    EXPECT_EQ(end["screen"].value("playerName", ""), "Anna");
}

// The hints of the gallery's second list line, each bought in turn: what the side panel shows,
// what is left of the ten hints and the hint bits the level keeps for the line's item.
struct HintStep {
    std::string checkpoint;
    int count;
    bool prompt;    // open beside the second line
    int highlight;  // 0 none, 1 the silhouette, 2 the picture
    int bits;       // -1: nothing bought yet
    bool sparkles;  // the hint's sparkle sound
};

const std::vector<HintStep> kHintSteps = {
    {"n3_gallery", 10, false, 0, -1, false},     {"hint_prompt", 10, true, 0, -1, false},
    {"hint_silhouette", 9, false, 1, 1, false},   // one hint
    {"hint_prompt_again", 9, true, 1, 1, false},  // shown again, not charged
    {"hint_picture", 6, false, 2, 3, false},      // three hints
    {"hint_sparkle", 1, false, 2, 7, true},       // five hints
    {"hint_again", 1, false, 0, 7, true},         // sparkles again for nothing
    {"paintings", 1, false, 0, -1, false},        // the level's records go with it
};

void ExpectHintsBought(const WholeRun& whole) {
    // The item asked about, whichever the level chose for its second line.
    const std::string item =
        ReadStateDump(whole.Dump("hint_prompt"))["sidebar"]["hints"].value("hintedItem", "");
    ASSERT_FALSE(item.empty()) << "the prompt opened for no item";
    const std::string bitsTag = "n3_gallery_hint_" + item.substr(item.rfind('\\') + 1);
    for (const HintStep& step : kHintSteps) {
        SCOPED_TRACE(step.checkpoint);
        const nlohmann::json dump = ReadStateDump(whole.Dump(step.checkpoint));
        ASSERT_TRUE(dump.is_object()) << whole.run.err;
        const nlohmann::json& hints = dump["sidebar"]["hints"];
        EXPECT_EQ(hints.value("count", -1), step.count);
        EXPECT_EQ(TagValue(dump, "hint_count"), step.count);
        EXPECT_EQ(hints.value("promptY", 0) != 0, step.prompt);
        EXPECT_EQ(hints.value("highlight", -1), step.highlight);
        EXPECT_EQ(TagValue(dump, bitsTag), step.bits);
        if (step.prompt || step.highlight) {
            EXPECT_EQ(hints.value("hintedItem", ""), item);
        }
        EXPECT_EQ(SoundPlaying(dump, "sounds\\hint.wav"), step.sparkles);
    }
}

// What the scripts along the way did: the tags and states they set and removed, the music and
// sounds they started and stopped, whether the queue holds the player's input while it runs,
// and the maps' way on, shown only once a chapter is done.
struct ScriptEffect {
    std::string checkpoint;
    std::vector<std::pair<std::string, int>> tags;            // -1: removed
    std::vector<std::pair<std::string, std::string>> states;  // "": removed
    Names playing, silent;
    std::string running;  // the verb the queue waits on; "" when it waits on nothing
    bool inputBlocked;
    std::vector<std::pair<std::string, bool>> shown;
};

std::string StateValue(const nlohmann::json& dump, const std::string& name) {
    for (const auto& state : dump.value("states", nlohmann::json::array()))
        if (state.value("name", "") == name) return state.value("value", "");
    return "";
}

const std::string kBell = "sounds\\bell.wav";
const std::string kVillage = "sound\\music\\village.mp3";

const std::vector<ScriptEffect> kScriptEffects = {
    // playa: the bell swings and rings, and the queue is free at once.
    {"bell_swinging", {{"n1_bell_rung", 1}}, {}, {kBell}, {}, "", false, {}},
    // A note that the gate was tried, removed (removetag) once it opens.
    {"gate_tried", {{"n1_gate_tried", 0}}, {}, {}, {}, "buttonbox", true, {}},
    {"gate_open", {{"n1_gate_tried", -1}, {"n1_gate_open", 0}}, {}, {}, {}, "", false, {}},
    // stop and musica: the chapter's end has the theme instead of the village's tune.
    {"arch_done", {}, {}, {"sound\\music\\theme.mp3"}, {kVillage}, "", false, {}},
    // updatemusic: the open seal lets the crypt's music up.
    {"seal_open", {}, {}, {"sound\\music\\crypt.mp3"}, {kVillage}, "", false, {}},
    {"node2_map", {}, {}, {kVillage}, {}, "", false, {{"next", false}}},
    {"node2_done", {}, {}, {}, {}, "", false, {{"next", true}}},
    {"node4_done", {}, {}, {}, {}, "", false, {{"next", true}}},
    {"node10_done", {}, {}, {}, {}, "", false, {{"next", true}}},
    // unlock: a bell rings on while the player may strike the next; a wrong one (after lock)
    // stops it, forgets the peal's last bell (removestate) and holds input for its box.
    {"bell_ringing",
     {{"node5_puzzlestate", 1}},
     {{"n5_last_bell", "bell1"}},
     {kBell},
     {},
     "sound",
     false,
     {}},
    {"bell_wrong",
     {{"node5_puzzlestate", 0}},
     {{"n5_last_bell", ""}},
     {},
     {kBell},
     "buttonbox",
     true,
     {}},
    {"node6_map", {}, {{"n5_last_bell", "bell6"}}, {}, {}, "", false, {}},
};

void ExpectScriptEffects(const WholeRun& whole) {
    for (const ScriptEffect& e : kScriptEffects) {
        SCOPED_TRACE(e.checkpoint);
        const nlohmann::json dump = ReadStateDump(whole.Dump(e.checkpoint));
        ASSERT_TRUE(dump.is_object()) << whole.run.err;
        for (const auto& [tag, value] : e.tags) EXPECT_EQ(TagValue(dump, tag), value) << tag;
        for (const auto& [state, value] : e.states)
            EXPECT_EQ(StateValue(dump, state), value) << state;
        for (const std::string& sound : e.playing) EXPECT_TRUE(SoundPlaying(dump, sound)) << sound;
        for (const std::string& sound : e.silent) EXPECT_FALSE(SoundPlaying(dump, sound)) << sound;
        const nlohmann::json& running = dump["queue"]["running"];
        EXPECT_EQ(running.is_array() ? running[0].get<std::string>() : "", e.running);
        EXPECT_EQ(dump["queue"].value("inputBlocked", !e.inputBlocked), e.inputBlocked);
        for (const auto& [object, shown] : e.shown)
            EXPECT_EQ(ObjectShown(dump, object), std::optional<bool>(shown)) << object;
    }
}

// The boxes the run opened, read from its trace ("open box N key"): the keys by box number.
std::map<int, std::set<std::string>> BoxesOpenedWithKeys(const GameRun& run) {
    std::map<int, std::set<std::string>> boxes;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("open box ", 0) != 0) continue;
        std::istringstream fields(line.substr(9));
        int number = -1;
        std::string key;
        fields >> number >> key;
        boxes[number].insert(key);
    }
    return boxes;
}

std::set<int> BoxesOpened(const GameRun& run) {
    std::set<int> numbers;
    for (const auto& [number, keys] : BoxesOpenedWithKeys(run)) numbers.insert(number);
    return numbers;
}

std::set<int> BoxRange(int from, int to) {
    std::set<int> numbers;
    for (int n = from; n <= to; ++n) numbers.insert(n);
    return numbers;
}

// No text of the game was shown as the table's fallback for a missing key.
void ExpectEveryShownTextHasItsKey(const GameRun& run) {
    EXPECT_EQ(run.err.find("shown without its key"), std::string::npos)
        << run.err.substr(run.err.find("shown without its key"), 120);
}

// The boxes the run opens on purpose, each where the moves say.
struct BoxAt {
    std::string checkpoint;
    int number;     // the open box; -1 none
    int suspended;  // the one under it; -1 none
};

const std::vector<BoxAt> kBoxesAt = {
    {"cannon_again", 13, -1}, {"cannon_leave", 16, -1}, {"node1_map_again", -1, -1},
    {"menu", 6, -1},          {"options", 5, 6},        {"help", 17, 6},
    {"players", 3, -1},       {"new_player", 2, 3},     {"delete_player", 4, 3},
    {"main_help", 17, -1},    {"quit_ask", 0, -1},      {"menu_at_rest", -1, -1},
};

int BoxNumber(const nlohmann::json& box) {
    return box.is_object() ? box.value("number", -1) : -1;
}

void ExpectBoxesAt(const WholeRun& whole) {
    for (const BoxAt& at : kBoxesAt) {
        SCOPED_TRACE(at.checkpoint);
        const nlohmann::json dump = ReadStateDump(whole.Dump(at.checkpoint));
        ASSERT_TRUE(dump.is_object()) << whole.run.err;
        EXPECT_EQ(BoxNumber(dump["boxes"]["current"]), at.number);
        EXPECT_EQ(BoxNumber(dump["boxes"]["suspended"]), at.suspended);
    }
    // Ben was added and kept; the game stays Anna's.
    const nlohmann::json end = ReadStateDump(whole.Dump("menu_at_rest"));
    EXPECT_EQ(end["player"].value("name", ""), "Anna");
    EXPECT_EQ(end["player"].value("slot", 0), 1);
}

// Every screen type and every object kind, each met at some checkpoint of the run.
void ExpectEveryScreenAndObjectKind(const WholeRun& whole) {
    std::set<std::string> screens, kinds;
    for (const auto& checkpoint : whole.moves.checkpoints()) {
        const nlohmann::json dump = ReadStateDump(whole.Dump(checkpoint.name));
        if (!dump.is_object()) continue;
        const nlohmann::json& screen = dump["screen"];
        if (screen.is_object()) screens.insert(screen.value("type", ""));
        for (const auto& object : dump.value("objects", nlohmann::json::array()))
            kinds.insert(object.value("kind", ""));
    }
    EXPECT_EQ(screens, (std::set<std::string>{"anagram", "cannonball", "clues", "decode",
                                              "figurines", "gems", "gen", "ho", "mainmenu", "map",
                                              "paintings", "splash", "tomb", "tornletter"}));
    EXPECT_EQ(kinds, (std::set<std::string>{"2DAN", "2DOB", "ITEM", "PART", "SPOT"}));
}

// A crown taken in the shrine gives five hints; the vestry's bonus round lists its two crowns
// as one line.
void ExpectCrownsAndTheBonusRound(const WholeRun& whole) {
    const nlohmann::json before = ReadStateDump(whole.Dump("n2_shrine"));
    const nlohmann::json crown = ReadStateDump(whole.Dump("crown_taken"));
    ASSERT_TRUE(crown.is_object()) << whole.run.err;
    EXPECT_EQ(TagValue(crown, "hint_count"), TagValue(before, "hint_count") + 5);
    EXPECT_EQ(ObjectShown(crown, "scenes\\n2_shrine\\crown.png"), std::optional<bool>(false));

    const nlohmann::json bonus = ReadStateDump(whole.Dump("bonus_round"));
    ASSERT_TRUE(bonus.is_object()) << whole.run.err;
    EXPECT_EQ(SceneName(bonus), "n1_vestry.hm2");
    EXPECT_EQ(bonus["screen"].value("bonusRound", 0), 1);
    std::vector<std::string> lines;
    for (const auto& line : bonus["screen"]["lines"]) lines.push_back(line.value("text", ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"2 crowns"}));
    const nlohmann::json done = ReadStateDump(whole.Dump("bonus_done"));
    for (const auto& line : done["screen"]["lines"]) EXPECT_TRUE(line.value("done", false));
    EXPECT_EQ(done["boxes"]["current"].value("key", ""), "level_done");
    EXPECT_EQ(SceneName(ReadStateDump(whole.Dump("after_bonus"))), "node1_map.hm2");
}

// One run serves every check of the relaxed game (it takes a while in the sanitizer build).
TEST(WholeGameTest, RelaxedFromANewProfileThroughTwelveChaptersToTheMainMenu) {
    const WholeRun whole = PlayWholeGame(false, true);
    EXPECT_EQ(whole.run.exitCode, 0) << whole.run.err;
    ExpectChapters(whole, true);
    ExpectHintsBought(whole);
    ExpectScriptEffects(whole);
    ExpectBoxesAt(whole);
    ExpectEveryScreenAndObjectKind(whole);
    ExpectCrownsAndTheBonusRound(whole);
    ExpectEveryShownTextHasItsKey(whole.run);
    // Every box but the timed mode's time-out (12), which the timed game opens.
    std::set<int> boxes = BoxRange(0, 17);
    boxes.erase(12);
    EXPECT_EQ(BoxesOpened(whole.run), boxes);
    // The items the game's own combining table makes, each shown in the clue box.
    for (const char* made : {"oiledkey", "shard"})
        EXPECT_TRUE(BoxesOpenedWithKeys(whole.run)[8].count(made)) << made;
    // Every tutorial, each once, after its ten idle seconds.
    EXPECT_EQ(BoxesOpenedWithKeys(whole.run)[11],
              (std::set<std::string>{"tutorial_combine", "tutorial_crown", "tutorial_cursor",
                                     "tutorial_hint", "tutorial_inventory"}));
    // Relaxed: ten hints for every chapter, no clock.
    const nlohmann::json vestry = ReadStateDump(whole.Dump("n1_vestry"));
    EXPECT_EQ(TagValue(vestry, "timed_mode"), 0);
    EXPECT_EQ(TagValue(vestry, "hint_count"), 10);
    EXPECT_EQ(vestry["screen"]["lines"].size(), 12u) << "the vestry lists every line at once";
}

// Timed: the first level's clock runs out, the chapter starts again with 300 seconds more, and
// the game goes on to its end.
TEST(WholeGameTest, TimedRunsOutOnceRestartsTheChapterWithItsBudgetAndPlaysToTheEnd) {
    const WholeRun whole = PlayWholeGame(true, false);
    EXPECT_EQ(whole.run.exitCode, 0) << whole.run.err;
    const nlohmann::json restarted = ReadStateDump(whole.Dump("restarted"));
    ASSERT_TRUE(restarted.is_object()) << whole.run.err;
    EXPECT_EQ(SceneName(restarted), "node1_map.hm2");
    EXPECT_EQ(TagValue(restarted, "timed_mode"), 1);
    EXPECT_EQ(TagValue(restarted, "1tries"), 1);
    EXPECT_EQ(TagValue(restarted, "level_time"), 1500);
    EXPECT_EQ(TagValue(restarted, "hint_count"), 10);
    EXPECT_EQ(TagValue(restarted, "n1_vestry_started"), -1) << "the level starts afresh";
    const nlohmann::json again = ReadStateDump(whole.Dump("n1_vestry_again"));
    EXPECT_GT(again["screen"].value("timeLeft", 0), 1400);
    ExpectChapters(whole, false);
    ExpectEveryShownTextHasItsKey(whole.run);
    EXPECT_EQ(BoxesOpened(whole.run), BoxRange(0, 17));
    const auto boxes = BoxesOpenedWithKeys(whole.run);
    EXPECT_EQ(boxes.at(12), std::set<std::string>{"timeout"});
    EXPECT_TRUE(boxes.at(11).count("miss")) << "three misses in a row";
}

}  // namespace
