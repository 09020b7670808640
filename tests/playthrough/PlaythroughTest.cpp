// The demo's first slice played from the start by the real binary: the splash with both logos,
// the name of a new player typed into the name box, the main menu with its mouse-over, the map of
// node 1, each of the three places with what can be done there, back to the map each time, the main
// menu again and Quit. At every step the state dump must show the scene, the tags, the objects and
// the music of that step; at the main steps the screen must match its golden picture.
#include <gtest/gtest.h>

#include <sstream>

#include "playthrough/DemoRun.h"

namespace {

constexpr double kEndSeconds = 90;  // the run ends by Quit long before this

struct Step {
    double at;  // seconds of game clock (the replay's times)
    std::string scene;
    TagList tags;       // every tag, in the order the game set them
    std::string hover;  // the object under the pointer, empty for none
    std::vector<std::pair<std::string, bool>> shown;  // objects shown (true) or hidden (false)
    std::vector<std::string> loops;                   // music and ambient loops playing
    std::string golden;        // golden picture of this step's screen, empty for none
    bool inputAllowed = true;  // false while a script or a fade runs
};

// Play opens the mode box; relaxed starts node 1 with ten hints and its time budget, and its map
// counts its levels.
const TagList kNodeOne = {{"timed_mode", 0},
                          {"current_node", 1},
                          {"hint_count", 10},
                          {"level_time", 1200},
                          {"node1_count", 1}};
const TagList kChapel = {{"timed_mode", 0},    {"current_node", 1}, {"hint_count", 10},
                         {"level_time", 1200}, {"node1_count", 1},  {"n1_candles_lit", 1},
                         {"n1_bell_rung", 1}};
const TagList kForest = {{"timed_mode", 0},    {"current_node", 1},   {"hint_count", 10},
                         {"level_time", 1200}, {"node1_count", 1},    {"n1_candles_lit", 1},
                         {"n1_bell_rung", 1},  {"n1_lantern_lit", 1}, {"n1_owl_woken", 1}};
const TagList kAll = {{"timed_mode", 0},     {"current_node", 1},   {"hint_count", 10},
                      {"level_time", 1200},  {"node1_count", 1},    {"n1_candles_lit", 1},
                      {"n1_bell_rung", 1},   {"n1_lantern_lit", 1}, {"n1_owl_woken", 1},
                      {"n1_sail_raised", 1}, {"n1_lamp_flashes", 1}};
const std::string kVillage = "sound\\music\\village.mp3";

const std::vector<Step> kSteps = {
    {4.0, "splash.hm2", {}, "", {{"logo1.jpg", true}}, {}, "splash_logo1"},
    {9.0, "splash.hm2", {}, "", {{"logo2.jpg", true}}, {}, "splash_logo2"},
    {17.0,
     "mainmenu.hm2",
     {},
     "play",
     {{"scenes\\mainmenu\\play_over.png", true}, {"scenes\\mainmenu\\quit_over.png", false}},
     {"sound\\music\\theme.mp3"},
     "mainmenu_play_over"},
    {21.5,
     "node1_map.hm2",
     kNodeOne,
     "",
     {{"scenes\\node1\\chapel_over.png", false}},
     {kVillage},
     "map"},
    {26.0,
     "n1_chapel.hm2",
     kNodeOne,
     "",
     {{"scenes\\n1_chapel\\flames.png", false}},
     {kVillage},
     ""},
    {28.5,
     "n1_chapel.hm2",
     {{"timed_mode", 0},
      {"current_node", 1},
      {"hint_count", 10},
      {"level_time", 1200},
      {"node1_count", 1},
      {"n1_candles_lit", 1}},
     "tapers",
     {{"scenes\\n1_chapel\\flames.png", true}, {"scenes\\n1_chapel\\tapers_over.png", true}},
     {kVillage},
     "chapel_candles_lit"},
    {32.0,
     "n1_chapel.hm2",
     kChapel,
     "scenes\\n1_chapel\\bell01.png",
     {{"scenes\\n1_chapel\\flames.png", true}},
     {kVillage},
     ""},
    {36.5, "node1_map.hm2", kChapel, "", {}, {kVillage}, ""},
    {41.0,
     "n1_forest.hm2",
     kChapel,
     "",
     {{"scenes\\n1_forest\\lantern.png", true}, {"scenes\\n1_forest\\lantern_lit.png", false}},
     {kVillage, "sound\\ambient\\wind.wav"},
     ""},
    {43.5,
     "n1_forest.hm2",
     {{"timed_mode", 0},
      {"current_node", 1},
      {"hint_count", 10},
      {"level_time", 1200},
      {"node1_count", 1},
      {"n1_candles_lit", 1},
      {"n1_bell_rung", 1},
      {"n1_lantern_lit", 1}},
     "lantern",
     {{"scenes\\n1_forest\\lantern.png", false}, {"scenes\\n1_forest\\lantern_lit.png", true}},
     {kVillage, "sound\\ambient\\wind.wav"},
     "forest_lantern_lit"},
    {46.0, "n1_forest.hm2", kForest, "scenes\\n1_forest\\owl01.png", {}, {kVillage}, ""},
    {50.5, "node1_map.hm2", kForest, "", {}, {kVillage}, ""},
    {55.0,
     "n1_harbour.hm2",
     kForest,
     "",
     {{"scenes\\n1_harbour\\sail.png", false}},
     {kVillage, "sound\\ambient\\waves.wav"},
     ""},
    {58.0,
     "n1_harbour.hm2",
     {{"timed_mode", 0},
      {"current_node", 1},
      {"hint_count", 10},
      {"level_time", 1200},
      {"node1_count", 1},
      {"n1_candles_lit", 1},
      {"n1_bell_rung", 1},
      {"n1_lantern_lit", 1},
      {"n1_owl_woken", 1},
      {"n1_sail_raised", 1}},
     "capstan",
     {{"scenes\\n1_harbour\\sail.png", true}},
     {kVillage, "sound\\ambient\\waves.wav"},
     "harbour_sail_raised"},
    {59.0,
     "n1_harbour.hm2",
     {{"timed_mode", 0},
      {"current_node", 1},
      {"hint_count", 10},
      {"level_time", 1200},
      {"node1_count", 1},
      {"n1_candles_lit", 1},
      {"n1_bell_rung", 1},
      {"n1_lantern_lit", 1},
      {"n1_owl_woken", 1},
      {"n1_sail_raised", 1}},
     "",
     {},
     {},
     "harbour_lamp_flash",
     false},
    {61.0,
     "n1_harbour.hm2",
     kAll,
     "scenes\\n1_harbour\\beam01.png",
     {{"scenes\\n1_harbour\\sail.png", true}},
     {},
     ""},
    {65.5, "node1_map.hm2", kAll, "", {}, {kVillage}, ""},
    {70.0,
     "mainmenu.hm2",
     kAll,
     "",
     {{"scenes\\mainmenu\\quit_over.png", false}},
     {"sound\\music\\theme.mp3"},
     "mainmenu_again"},
};

std::string Describe(const TagList& tags) {
    std::ostringstream out;
    for (const auto& [name, value] : tags) out << name << "=" << value << " ";
    return out.str();
}

std::string StepFile(const Step& step, const char* extension) {
    std::ostringstream name;
    name << "at" << step.at << extension;
    return name.str();
}

GameRun PlayThrough() {
    std::vector<std::string> arguments =
        DemoReplayArguments(kEndSeconds, PlaythroughReplay(), "end.json");
    for (const Step& step : kSteps) {
        arguments.insert(arguments.end(),
                         {"--dump-state-at", std::to_string(step.at), StepFile(step, ".json")});
        if (!step.golden.empty())
            arguments.insert(arguments.end(),
                             {"--screenshot-at", std::to_string(step.at), StepFile(step, ".png")});
    }
    return RunGame(arguments, "playthrough");
}

void ExpectStep(const GameRun& run, const Step& step) {
    const nlohmann::json dump = ReadStateDump(run.folder / StepFile(step, ".json"));
    ASSERT_TRUE(dump.is_object()) << run.err;
    EXPECT_EQ(SceneName(dump), step.scene);
    EXPECT_EQ(Tags(dump), step.tags) << Describe(Tags(dump));
    EXPECT_EQ(HoverObject(dump), step.hover);
    for (const auto& [name, shown] : step.shown) EXPECT_EQ(ObjectShown(dump, name), shown) << name;
    for (const std::string& loop : step.loops) EXPECT_TRUE(SoundPlaying(dump, loop)) << loop;
    EXPECT_EQ(dump["gui"].value("inputAllowed", false), step.inputAllowed);
    if (!step.golden.empty())
        ExpectScreenshotMatchesGolden(run.folder / StepFile(step, ".png"), step.golden);
}

// One run serves every check (the whole playthrough takes a while in the sanitizer build).
TEST(PlaythroughTest, PlaysFromTheSplashThroughEveryPlaceToQuit) {
    const GameRun run = PlayThrough();
    for (const Step& step : kSteps) {
        SCOPED_TRACE(testing::Message() << "at " << step.at << " s");
        ExpectStep(run, step);
    }

    // Quit in the main menu asks first; yes ends the run normally, after a fade to black, long
    // before the run's time limit.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json end = ReadStateDump(run.folder / "end.json");
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(SceneName(end), "mainmenu.hm2");
    EXPECT_EQ(Tags(end), kAll);
    EXPECT_LT(end["app"].value("frames", 0), int(kEndSeconds / 0.05) - 10);
    EXPECT_EQ(end["gui"]["fade"].value("alpha", 0), 255);
    // The first "player" of a fresh profile folder asked for a name; the menu shows it.
    EXPECT_EQ(end["screen"].value("playerName", ""), "Anna");
    EXPECT_EQ(end["app"]["settings"].value("slot", 0), 1);
}

}  // namespace
