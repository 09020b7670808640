// The hidden-object level: choosing and restoring the list, the line texts, finds, crowns and
// misses with the penalty, completion and the way on, and the list's hit test while lines fade.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/WideFormat.h"
#include "screens/HiddenObjectLevel.h"
#include "support/ScreenWorld.h"

namespace {

using Spec = ScreenWorld::ItemSpec;

// Plays a HiddenObjectLevel by presses, time steps and actions, and checks its list lines, the
// items, the stored state and the queued commands. A test fills specs, calls Build once to turn
// them into items of the world, and then calls Enter for a level. The world and its items outlive
// the level, so a second Enter meets whatever the first left in them. Tests that need a fresh
// start therefore clear the state and put the items back themselves.
std::string State(ScreenWorld& world, const std::u16string& name) {
    GameState::Value value;
    return world.state.getState(name, &value) ? Utf16ToUtf8(value.view()) : "<none>";
}

std::vector<std::string> LineTexts(const HiddenObjectLevel& level) {
    std::vector<std::string> texts;
    for (const auto& line : level.lines) texts.push_back(Utf16ToUtf8(line->text.view()));
    return texts;
}

class LevelTest : public ::testing::Test {
protected:
    // Items "a0".."a<n-1>", 30 pixels apart in a row from x 200.
    void AddRow(int count, const std::string& prefix = "a") {
        // A row holds twenty items: item 19 lies at x 770, y 100, and item 20 starts the next row
        // at x 200, y 130. The number in each description keeps the items apart, so every one
        // makes a line of its own.
        for (int i = 0; i < count; ++i)
            specs.push_back({prefix + std::to_string(i), prefix + std::to_string(i),
                             float(200 + 30 * (i % 20)), float(100 + 30 * (i / 20))});
    }
    // Pictures and the text file are registered before the files are opened, and the items are
    // made after that. The items are appended in the order of specs, so items[i] belongs to
    // specs[i]; a change to specs after this call doesn't reach them.
    void Build(const std::vector<std::string>& textFile = {}) {
        for (const Spec& spec : specs) world.AddItemPicture(spec.picture, spec.side);
        if (!textFile.empty()) world.AddTextFile("scenes\\hall.txt", textFile);
        world.files.Open();
        for (const Spec& spec : specs) items.push_back(world.AddItem(spec));
    }
    std::unique_ptr<HiddenObjectLevel> Enter(int lineCount) {
        auto level = std::make_unique<HiddenObjectLevel>();
        level->SetUpLevel(u"hall", lineCount, 0);
        return level;
    }
    // A press on the item's centre.
    void Press(HiddenObjectLevel& level, const HiddenItem& item) {
        // Half of the 20 pixel side that the specs use, added to the item's top left corner.
        level.OnLeftDown(int(item.position.x) + 10, int(item.position.y) + 10);
    }
    // Finds every item of the list but those of lines `keep` and after.
    void FindAll(HiddenObjectLevel& level) {
        for (std::size_t l = 0; l < level.lines.size(); ++l) {
            const ListLine& line = *level.lines[l];
            for (int i = 0; i < line.count; ++i) Press(level, *line.items[std::size_t(i)]);
            for (int f = 0; f < 40; ++f) level.Update(0.05f);
        }
    }

    ScreenWorld world;
    std::vector<Spec> specs;
    std::vector<HiddenItem*> items;
};

TEST_F(LevelTest, ASetIsOneCountedLineThatTurnsSingularWhenOneIsLeft) {
    // Seven items with four different descriptions: coins and hats are sets that share a line, so
    // four lines come out although ten are asked for.
    specs = {{"coin1", "coin", 200, 200, 20, true},
             {"coin2", "coin", 240, 200, 20, true},
             {"coin3", "coin", 280, 200, 20, true},
             {"cup", "cup", 320, 200},
             {"jug", "jug", 360, 200},
             {"hat", "hat", 400, 200, 20, true},
             {"hat2", "hat", 440, 200, 20, true}};
    // After the description come the text for a single item and the text for several, parted by
    // tabs. The cup has no plural, and jug and hat are left out to test what happens then.
    Build({"header", "coin\tGold coin\tgold coins", "cup\tTin cup"});
    world.services.interfaceTexts = {};
    auto level = Enter(10);
    ASSERT_EQ(level->lines.size(), 4u);
    // Looks a line up by the description of its first item, so the test doesn't depend on the
    // order in which the level lists its lines.
    auto textOf = [&](const char* description) {
        for (const auto& line : level->lines) {
            if (Utf16ToUtf8(line->First().defaultDescription.view()) == description)
                return Utf16ToUtf8(line->text.view());
        }
        return std::string("<none>");
    };
    EXPECT_EQ(textOf("coin"), "3 gold coins");
    EXPECT_EQ(textOf("cup"), "Tin cup");
    EXPECT_EQ(textOf("jug"), "jug") << "a line the file does not name keeps its description";
    EXPECT_EQ(textOf("hat"), "2 hats") << "without a plural the description takes an s";
    Press(*level, *items[0]);
    EXPECT_EQ(textOf("coin"), "2 gold coins");
    Press(*level, *items[1]);
    // With one coin left the count goes too: "2 gold coins" becomes "Gold coin", not "1 Gold
    // coin".
    EXPECT_EQ(textOf("coin"), "Gold coin");
}

TEST_F(LevelTest, OnlyTheFirstTwelveOpenLinesCanBeFound) {
    AddRow(14);
    Build();
    auto level = Enter(14);
    ASSERT_EQ(level->lines.size(), 14u);
    // Index 12 is the thirteenth line, the first one behind the twelve that are open to finds.
    HiddenItem& thirteenth = level->lines[12]->First();
    Press(*level, thirteenth);
    EXPECT_FALSE(thirteenth.IsPickedUp());
    EXPECT_EQ(level->lines[12]->found, 0);
    Press(*level, level->lines[0]->First());
    EXPECT_TRUE(level->lines[0]->done);
    Press(*level, thirteenth);
    EXPECT_TRUE(thirteenth.IsPickedUp()) << "a completed line makes room";
}

TEST_F(LevelTest, ThreeQuickMissesInTimedModeStartThePenaltyAndAFindResetsTheCount) {
    AddRow(3);
    Build();
    struct Case {
        bool timed;
        std::vector<char> presses;  // m: miss, f: find, w: wait six seconds
        float penalty;
    };
    // Three misses in a row bring the penalty. In the second case the count runs 1, 2, back to
    // none, 1, 2 and never gets to three; in the third the six seconds let the first two misses
    // lapse.
    const Case cases[] = {
        {true, {'m', 'm', 'm'}, 3.0f},
        {true, {'m', 'm', 'f', 'm', 'm'}, 0.0f},
        {true, {'m', 'm', 'w', 'm'}, 0.0f},
        {false, {'m', 'm', 'm', 'm'}, 0.0f},
    };
    for (const Case& c : cases) {
        // Without this the level would restore the list and the finds of the case before.
        world.state.clearAll();
        if (c.timed) world.state.setTag(u"timed_mode", 1);
        // The items are shared by all cases, so a find made in one has to be undone before the
        // next.
        for (HiddenItem* item : items) item->pickupStep = 0, item->Show();
        auto level = Enter(3);
        std::size_t next = 0;
        for (char press : c.presses) {
            // The row of three ends near x 280, y 120, so this point hits no item.
            if (press == 'm') level->OnLeftDown(700, 550);
            if (press == 'f') Press(*level, level->lines[next++]->First());
            if (press == 'w') level->Update(6.0f);
        }
        // No time passes after the last press, so the penalty still has its full length here.
        EXPECT_FLOAT_EQ(level->penaltyTime, c.penalty) << c.timed << c.presses.size();
        EXPECT_EQ(world.boxes.isActive(), c.penalty > 0) << "the penalty is announced";
        // A box left open would show up as an announced penalty in the next case.
        world.SetBoxOpen(false);
        if (!c.timed) {
            EXPECT_EQ(level->misses, 0) << "a relaxed miss counts nothing";
        }
    }
}

TEST_F(LevelTest, LeavingAndComingBackRestoresTheListWithFindsAndCompletedLines) {
    specs = {{"coin1", "coin", 200, 200, 20, true},
             {"coin2", "coin", 240, 200, 20, true},
             {"cup", "cup", 320, 200},
             {"jug", "jug", 360, 200},
             {"crown", "crown", 500, 300, 20, false, true}};
    Build();
    world.scene.name.assign(u"scenes\\hall.hm2");
    std::vector<std::string> before;
    {
        // This level is gone at the end of the block, so the second one can know the finds only
        // from the stored state.
        auto level = Enter(3);
        Press(*level, *items[0]);  // one coin of two
        Press(*level, *items[2]);  // the cup: its line is done
        Press(*level, *items[4]);  // the crown
        before = LineTexts(*level);
        // Three items were taken, but only the cup completed a line: one coin is still open and
        // the crown isn't on the list.
        EXPECT_EQ(world.state.getTag(u"hall_found"), 1);
    }
    // Shows every item again, so that those hidden further down were hidden by the restored level
    // and not left over from the first.
    for (HiddenItem* item : items) item->pickupStep = 0, item->Show();
    auto level = Enter(3);
    EXPECT_EQ(LineTexts(*level), before);
    ASSERT_EQ(level->lines.size(), 3u);
    for (const auto& line : level->lines) {
        if (line->Contains(*items[0])) {
            EXPECT_EQ(line->found, 1);
        }
        if (!line->Contains(*items[2])) continue;
        EXPECT_TRUE(line->done);
        // A line restored as done starts at the end of its fade and doesn't fade a second time.
        EXPECT_FLOAT_EQ(line->fade, HiddenObjectLevel::kGoneSeconds);
    }
    EXPECT_FALSE(items[0]->IsVisible());
    EXPECT_FALSE(items[2]->IsVisible());
    EXPECT_FALSE(items[4]->IsVisible()) << "the crown stays taken";
    EXPECT_TRUE(items[1]->IsVisible());
    EXPECT_EQ(State(world, u"last_location"), "hall") << "an unfinished level is remembered";
}

TEST_F(LevelTest, TheSameSeedChoosesTheSameItems) {
    AddRow(30);
    Build();
    auto choose = [&](std::uint32_t seed) {
        // A stored list would be restored instead of chosen, and the seed would then have no
        // effect. The seed is set before Enter because the choice is made there.
        world.state.clearAll();
        SeedRandom(seed);
        auto level = Enter(8);
        return LineTexts(*level);
    };
    const auto first = choose(7);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(choose(7), first);
    EXPECT_NE(choose(8), first);
}

TEST_F(LevelTest, RequiredItemsAlwaysListAndBonusItemsOnlyInTheBonusRound) {
    AddRow(6);
    // Has to come before Build, which makes the items from the specs.
    specs[5].required = true;
    specs.push_back({"gem0", "gem", 600, 400, 20, true, true});
    specs.push_back({"gem1", "gem", 640, 400, 20, true, true});
    specs.push_back({"star", "star", 680, 400, 20, false, true});
    Build();
    auto level = Enter(2);
    ASSERT_EQ(level->lines.size(), 2u);
    // Two lines are chosen from six ordinary items, yet the required one is there, and first.
    EXPECT_EQ(&level->lines[0]->First(), items[5]);
    for (const auto& line : level->lines) EXPECT_FALSE(line->First().bonusRoundOnly);
    // Replaces the list at once: the two gems share a counted line and the star gets its own.
    level->Action(u"bonus", u"", u"");
    EXPECT_EQ(LineTexts(*level), (std::vector<std::string>{"2 gems", "star"}));
}

// A listed bonus item is found like any listed item; a crown stays a crown.
TEST_F(LevelTest, TheBonusRoundCompletesByFindingItsListedItems) {
    specs = {{"gem0", "gem", 200, 200, 20, true, true},
             {"gem1", "gem", 240, 200, 20, true, true},
             {"crown", "crown", 300, 300, 20, false, true},
             {"cup", "cup", 400, 200}};
    Build();
    // The tag counts by being there, even with the value 0, since an unset tag reads as -1. It
    // makes Enter begin in the bonus round, where the cup isn't listed.
    world.state.setTag(u"hall_bonus", 0);
    world.state.setTag(u"current_node", 2);
    world.state.setTag(u"node2_count", 4);
    auto level = Enter(5);
    ASSERT_EQ(LineTexts(*level), (std::vector<std::string>{"2 gems", "crown"}));
    Press(*level, *items[0]);
    EXPECT_EQ(level->lines[0]->found, 1);
    EXPECT_EQ(world.state.getTag(u"hint_count"), -1) << "no credits for a listed item";
    Press(*level, *items[1]);
    EXPECT_FALSE(level->finished) << "the crown's line is still open";
    Press(*level, *items[2]);
    EXPECT_TRUE(level->finished);
    EXPECT_EQ(world.state.getTag(u"hall_done"), 0);
}

// doneBefore is the number of the node's levels completed earlier, and script the command expected
// to lead on; an empty one means that nothing is queued after the box.
struct WayOnCase {
    int node, count, doneBefore;
    std::string script;
};

TEST_F(LevelTest, TheLastLevelOfANodeLeadsToItsPuzzleAndOthersBackToTheMap) {
    specs = {{"cup", "cup", 300, 200}};
    Build();
    // The level just finished counts too: 3 + 1 = 4 completes node 3 and leads to its puzzle,
    // while 1 + 1 = 2 of 4 leads to the map. Node 12 is complete with 0 + 1 = 1, but has nowhere
    // to lead.
    const WayOnCase cases[] = {
        {3, 4, 3, "scene paintings"},
        {3, 4, 1, "scene map"},
        {1, 2, 1, "scene arch_puzzle"},
        {12, 1, 0, ""},
    };
    for (const WayOnCase& c : cases) {
        world.state.clearAll();
        world.queue.clearQueue();
        items[0]->pickupStep = 0, items[0]->Show();
        world.state.setTag(u"current_node", c.node);
        world.state.setTag(FormatWide(u"node%d_count", {c.node}), c.count);
        // For 0 the tag stays unset, which tests that a missing count is taken as none and becomes
        // 1.
        if (c.doneBefore) world.state.setTag(FormatWide(u"node%d_done", {c.node}), c.doneBefore);
        // Not a name the level uses itself; it shares the "hall_" prefix, and finishing must
        // remove it along with the level's own entries. Only hall_done is expected to be there
        // afterwards.
        world.state.setState(u"hall_unrelated", u"x");
        auto level = Enter(1);
        Press(*level, *items[0]);
        ASSERT_TRUE(level->finished);
        std::vector<std::string> expected = {"wait 1.5", "sounda success",
                                             "buttonbox 9 level_done"};
        if (!c.script.empty()) {
            expected.insert(expected.end(), {"fade out", c.script, "fade in"});
        }
        EXPECT_EQ(world.Queued(), expected) << c.node;
        EXPECT_EQ(world.state.getTag(FormatWide(u"node%d_done", {c.node})), c.doneBefore + 1);
        EXPECT_EQ(world.state.getTag(u"hall_started"), -1);
        EXPECT_EQ(State(world, u"hall_unrelated"), "<none>");
        EXPECT_EQ(world.state.getTag(u"hall_done"), 0);
    }
}

TEST_F(LevelTest, ListClicksWaitWhileACompletedLineFadesAndItsGapCloses) {
    AddRow(3);
    Build();
    world.LoadFonts();
    auto level = Enter(3);
    const ListLine* second = level->lines[1].get();
    const auto lineAt = [&](int y) { return level->HitTestList(90, y).line; };
    int secondY = 0;
    // Searches downwards for the first y that hits the second line, so the test holds no line
    // height of its own.
    for (int y = 190; y < 260 && !secondY; ++y) {
        if (lineAt(y) == second) secondY = y;
    }
    ASSERT_GT(secondY, 190);
    int firstY = 0;
    for (int y = 190; y < secondY && !firstY; ++y) {
        if (lineAt(y) == level->lines[0].get()) firstY = y;
    }
    ASSERT_GT(firstY, 0);
    Press(*level, level->lines[0]->First());
    const float steps[] = {0.5f, 0.6f, 0.3f, 0.2f};  // 0.5, 1.1, 1.4, 1.6 seconds after the find
    for (int i = 0; i < 4; ++i) {
        level->Update(steps[i]);
        // Until the gap has closed neither place answers, not even the second line's own, so a
        // click can't land on a line that is moving. Only the last step, at 1.6 seconds, ends the
        // wait.
        EXPECT_EQ(lineAt(secondY) == nullptr && lineAt(firstY) == nullptr, i < 3) << i;
    }
    EXPECT_EQ(lineAt(firstY), second) << "the second line moved up into the gap";
}

}  // namespace
