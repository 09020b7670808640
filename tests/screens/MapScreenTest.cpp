// The map: its locations and their states, the node's level count, "level_done", the restart
// budgets of the timed mode and the advance to the next node.
#include <gtest/gtest.h>

#include "platform/WideFormat.h"
#include "screens/MapScreen.h"
#include "script/ScriptQueries.h"
#include "support/ScreenWorld.h"

namespace {

// Builds a MapScreen over a prepared world and checks what its constructor reads and writes, then
// what its actions do. The map takes its rows from the text file named after the current scene and
// its progress from tags, so a test sets its tags before constructing the map. The tags outlive
// the map: a second map in the same test sees what the first one left. The tests at the end use no
// fixture and cover a scene with no map file and the parsing of single rows.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tab and comma both separate the fields. The last row has no second field, which ends the
        // reading, so three locations remain.
        world.AddTextFile("scenes\\node2_map.txt", {"chapel\t4", "forest,3", "well\t0", "x"});
        world.files.Open();
        world.scene.name.assign(u"node2_map.hm2");
        auto label = std::make_unique<SceneObject>();
        label->name.assign(u"chapel_label");
        label->position = {100, 200, 0};
        world.scene.objects->Append(std::move(label));
        world.state.setTag(u"current_node", 2);
    }
    // States in file order: 0 is untouched, 1 started, 2 done.
    std::vector<int> States(const MapScreen& map) {
        std::vector<int> states;
        for (const MapLocation& location : map.locations) states.push_back(location.state);
        return states;
    }
    ScreenWorld world;
};

TEST_F(MapTest, ReadsItsLocationsAndWritesTheNodeCount) {
    // A tag counts by being present, even with value 0; an absent tag reads as -1.
    world.state.setTag(u"chapel_started", 0);
    world.state.setTag(u"chapel_found", 2);
    MapScreen map;
    ASSERT_EQ(map.locations.size(), 3u) << "the short last line ends the file";
    EXPECT_EQ(Utf16ToUtf8(map.locations[1].name.view()), "forest");
    EXPECT_EQ(map.locations[1].total, 3);
    EXPECT_EQ(States(map), (std::vector<int>{1, 0, 2})) << "a location with total 0 is done";
    EXPECT_EQ(map.locations[0].found, 2);
    EXPECT_TRUE(map.locations[0].hasLabel);
    // The rectangle is placed relative to the label object: 100 + 54 = 154 and 200 + 103 = 303.
    EXPECT_EQ(map.locations[0].labelRect.left, 154);
    EXPECT_EQ(map.locations[0].labelRect.bottom, 303);
    EXPECT_FALSE(map.locations[1].hasLabel);
    // Equals the number of rows read; the well counts although its total of 0 makes it done from
    // the start.
    EXPECT_EQ(world.state.getTag(u"node2_count"), 3);
    GameState::Value last;
    ASSERT_TRUE(world.state.getState(u"last_location", &last));
    EXPECT_EQ(Utf16ToUtf8(last.view()), "node2_map");
}

TEST_F(MapTest, LevelDoneExistsOnlyWhileEveryLocationIsDone) {
    // Set beforehand so that the unfinished map has something to remove.
    world.state.setTag(u"level_done", 0);
    {
        MapScreen map;
        EXPECT_FALSE(map.allDone);
        EXPECT_FALSE(map.TestAction(u"advance"));
        EXPECT_EQ(world.state.getTag(u"level_done"), -1) << "removed on an unfinished map";
    }
    // With chapel and forest tagged, all three locations are done, since the well needs no tag.
    world.state.setTag(u"chapel_done", 0);
    world.state.setTag(u"forest_done", 0);
    MapScreen map;
    EXPECT_TRUE(map.allDone);
    EXPECT_TRUE(map.TestAction(u"ADVANCE"));
    EXPECT_FALSE(map.TestAction(u"reset"));
    EXPECT_EQ(world.state.getTag(u"level_done"), 0);
}

// The condition term `action` as the game answers it: through the current screen.
class ScreenActionQueries final : public ScriptQueries {
public:
    std::optional<WStringView> currentSceneName() const override { return std::nullopt; }
    std::optional<WStringView> itemInHandName() const override { return std::nullopt; }
    bool testAction(WStringView word) const override {
        // Between two maps no screen is current, and the condition then has to come out false.
        return g_currentScreen && g_currentScreen->TestAction(word);
    }
};

TEST_F(MapTest, AWayOnShownByActionAdvanceIsThereOnAFinishedMapOnly) {
    const ScreenActionQueries queries;
    SetScriptQueries(&queries);
    auto next = std::make_unique<SceneObject>();
    next->name.assign(u"next");
    next->visibilityCondition.assign(u"action advance");
    next->enabled = true;
    // The list takes over the pointer, not the object, so this reference stays valid after the
    // move.
    SceneObject& way = *next;
    world.scene.objects->Append(std::move(next));
    {
        MapScreen map;
        EXPECT_FALSE(way.IsVisible()) << "the node is not finished";
    }
    EXPECT_EQ(g_currentScreen, nullptr) << "a screen that goes is no longer current";
    world.state.setTag(u"chapel_done", 0);
    world.state.setTag(u"forest_done", 0);
    {
        MapScreen map;
        EXPECT_EQ(g_currentScreen, &map);
        EXPECT_TRUE(way.IsVisible()) << "the map answers its own action while it is built";
    }
    // The registered queries object is local to this test, so the global pointer has to be dropped
    // before it goes out of scope.
    SetScriptQueries(nullptr);
}

struct RestartCase {
    // triesBefore is the number of restarts already counted for the node; levelTime 0 means that
    // the time ran out.
    int node, triesBefore, timed, levelTime;
    int expectedTime;  // -1: no restart
};

TEST_F(MapTest, ATimedNodeWhoseTimeRanOutRestartsWithALargerBudget) {
    const RestartCase cases[] = {
        {2, 2, 1, 0, 2700},                     // third restart: 1800 + 3 x 300
        {7, 11, 1, 0, 5700},                    // twelfth: 3000 + 3600, capped
        {1, 0, 1, 0, 1500},  {2, 2, 0, 0, -1},  // relaxed mode never restarts
        {2, 2, 1, 35, -1},                      // time is left
    };
    for (const RestartCase& c : cases) {
        // The cases share one world, and each restart writes tags that would leak into the next
        // case.
        world.state.clearAll();
        world.state.setTag(u"current_node", c.node);
        // With no earlier tries the tag stays absent, and the restart must still count from zero
        // to 1.
        if (c.triesBefore) world.state.setTag(FormatWide(u"%dtries", {c.node}), c.triesBefore);
        if (c.timed) world.state.setTag(u"timed_mode", 1);
        world.state.setTag(u"level_time", c.levelTime);
        // Progress of every sort a restart wipes: found and done tags, an item state, a document
        // page and a carried item. The hint count is refilled to 10 instead.
        world.state.setTag(u"chapel_found", 2);
        world.state.setTag(u"forest_done", 0);
        world.state.setState(u"chapel_item0", u"cup.png");
        world.state.setTag(FormatWide(u"doc%d_page", {c.node}), 0);
        world.state.setTag(u"item_key", 0);
        world.state.setTag(u"hint_count", 3);
        MapScreen map;
        SCOPED_TRACE(c.node * 100 + c.triesBefore);
        // Without a restart both the time and the progress stay as they were, even at level_time 0
        // in relaxed mode.
        if (c.expectedTime < 0) {
            EXPECT_EQ(map.timeLeft, c.levelTime);
            EXPECT_EQ(world.state.getTag(u"chapel_found"), 2);
            continue;
        }
        EXPECT_EQ(map.timeLeft, c.expectedTime);
        EXPECT_EQ(world.state.getTag(u"level_time"), c.expectedTime);
        EXPECT_EQ(world.state.getTag(FormatWide(u"%dtries", {c.node})), c.triesBefore + 1);
        EXPECT_EQ(world.state.getTag(u"hint_count"), 10);
        EXPECT_EQ(world.state.getTag(u"chapel_found"), -1);
        EXPECT_EQ(world.state.getTag(u"forest_done"), -1);
        EXPECT_FALSE(world.state.getState(u"chapel_item0", nullptr));
        EXPECT_EQ(world.state.getTag(FormatWide(u"doc%d_page", {c.node})), -1);
        EXPECT_EQ(world.state.getTag(u"item_key"), -1);
        // The well is still done after the wipe because its state comes from its total of 0, not
        // from a tag.
        EXPECT_EQ(States(map), (std::vector<int>{0, 0, 2}));
    }
}

TEST_F(MapTest, AdvanceStartsTheNextNodeWithItsBudgetAndGoesToItsMap) {
    MapScreen map;
    map.Action(u"nonsense", u"", u"");
    EXPECT_TRUE(world.Queued().empty()) << "a word the map does not know does nothing";
    EXPECT_EQ(world.state.getTag(u"current_node"), 2);
    map.penaltyTime = 2;
    // Chapel and forest are not done here, so Action carries out the advance without asking what
    // TestAction would answer.
    map.Action(u"advance", u"", u"");
    EXPECT_EQ(world.state.getTag(u"current_node"), 3);
    EXPECT_EQ(world.state.getTag(u"hint_count"), 10);
    // The budget of node 3, written although timed_mode is not set.
    EXPECT_EQ(world.state.getTag(u"level_time"), 2400);
    EXPECT_FLOAT_EQ(map.penaltyTime, 0);
    // Nothing updates the queue in this test, so the commands are still waiting in order.
    EXPECT_EQ(world.Queued(), (std::vector<std::string>{"fade out", "scene map", "fade in"}));
    EXPECT_EQ(MapScreen::NodeBudget(9), 3000);
    EXPECT_EQ(MapScreen::NodeBudget(10), 1800);
}

TEST(MapWithoutFile, HasNoLocationsAndCountsAsDone) {
    ScreenWorld world;
    world.scene.name.assign(u"node5_map.hm2");
    MapScreen map;
    EXPECT_TRUE(map.locations.empty());
    // With no locations, none is left undone.
    EXPECT_TRUE(map.allDone);
    // No current_node is set here either; neither a zero nor the -1 of an absent tag may end up in
    // a count's name.
    EXPECT_EQ(world.state.getTag(u"node0_count"), -1);
    EXPECT_EQ(world.state.getTag(u"node-1_count"), -1);
}

}  // namespace

namespace {

TEST(MapLocationRows, TakeTheNameAndAClampedTotal) {
    const WStringView full[] = {u"chapel", u"4"};
    const WStringView huge[] = {u"tower", u"999999"};
    const WStringView bare[] = {u"well"};
    EXPECT_EQ(LocationFromRow(full).total, 4);
    // Totals are capped at the largest signed 16-bit value.
    EXPECT_EQ(LocationFromRow(huge).total, 32767);
    // A lone name is accepted here with total 0, whereas in a map file such a row ends the
    // reading.
    EXPECT_EQ(LocationFromRow(bare).total, 0);
    EXPECT_EQ(Utf16ToUtf8(LocationFromRow(bare).name.view()), "well");
    EXPECT_EQ(LocationFromRow({}).name.size(), 0u);
}

}  // namespace
