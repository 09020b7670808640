/*
 * Checks the rules behind the script verbs: tag arithmetic, states, advancing to the next node,
 * choosing a scene and building sound paths. Some tests run whole scripts through the queue with
 * the state verbs registered, then look at the tags and states left behind. Others call the rule
 * functions directly on the fixture's state, and the sound paths need no fixture at all.
 */
#include <gtest/gtest.h>

#include "app/commands/StateVerbs.h"
#include "platform/Random.h"
#include "script/CommandRules.h"
#include "support/ScriptTestSupport.h"

namespace {

class CommandRules : public ScriptFixture {
protected:
    // Unknown verbs are queued as well, so without this registration the scripts would run but
    // change no tag.
    CommandRules() { RegisterStateVerbs(queue.verbs()); }

    // Runs a script through the queue until it is idle.
    void run(WStringView script) {
        queue.enqueueScript(script, nullptr);
        // The cap of 100 frames turns a verb that never finishes into a failed expectation instead
        // of a hang.
        for (int frame = 0; frame < 100 && queue.isBusy(); ++frame) queue.updateQueue(0.01f);
    }
};

TEST_F(CommandRules, TagArithmetic) {
    // A missing tag counts as 0 in sums, so "+1" gives 1. Values wrap at 16 bits: 32767 + 1
    // becomes -32768, and 70000 - 65536 is 4464. In "--2" the first sign subtracts and the second
    // belongs to the number: 3 - (-2) = 5. Text that is no number counts as 0, and "rand" with a
    // modulus of 1 or less gives 0.
    const struct {
        const char16_t* script;
        const char16_t* tag;
        int value;  // -1 also means "reads as missing"
    } cases[] = {
        {u"tag node1_puzzlestate +1", u"node1_puzzlestate", 1},
        {u"tag item_shard", u"item_shard", 0},
        {u"tag hint_count 0, tag hint_count -1", u"hint_count", -1},
        {u"tag hint_count 10, tag hint_count -1", u"hint_count", 9},
        {u"tag n 5, tag n +x", u"n", 5},
        {u"tag n 5, tag n 7", u"n", 7},
        {u"tag n 5, tag n abc", u"n", 0},
        {u"tag n 32767, tag n +1", u"n", -32768},
        {u"tag n -32768", u"n", 32768 - 65536},  // subtracted from a missing tag: 0 - 32768
        {u"tag n 70000", u"n", 4464},
        {u"tag n 3, tag n --2", u"n", 5},
        {u"tag n rand 1", u"n", 0},
        {u"tag n 9, tag n rand 0", u"n", 0},
        {u"tag n 9, tag n RAND -4", u"n", 0},
    };
    for (const auto& c : cases) {
        // Most rows share the tag "n", so an old value would leak into the next sum.
        state.clearAll();
        run(c.script);
        EXPECT_EQ(state.getTag(c.tag), c.value) << Utf16ToUtf8(c.script);
    }
}

TEST_F(CommandRules, TagRandDrawsBelowItsModulus) {
    // A fixed seed makes the draws, and so the check that all six values appear, repeatable.
    SeedRandom(3);
    bool seen[6] = {};
    for (int i = 0; i < 600; ++i) {
        ApplyTagCommand(state, u"r", u"rand", u"6");
        const int v = state.getTag(u"r");
        // These are ASSERTs because v indexes seen right after, and a value outside 0 to 5 must
        // stop the test first.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(CommandRules, AnItemTagThenHoldsAsACondition) {
    run(u"tag item_shard");
    // "tag item_shard" without a value stores 0, and 0 is enough for the condition to hold.
    EXPECT_TRUE(EventQueue::evaluateCondition(u"tag item_shard"));
    run(u"removetag ITEM_SHARD");
    EXPECT_FALSE(EventQueue::evaluateCondition(u"tag item_shard"));
}

TEST_F(CommandRules, StatesTakeASingleWord) {
    run(u"state last_location node5 extra, state gone x, removestate GONE");
    GameState::Value value;
    EXPECT_TRUE(state.getState(u"last_location", &value));
    EXPECT_EQ(value.view(), u"node5");
    // A null pointer asks only whether the state exists.
    EXPECT_FALSE(state.getState(u"gone", nullptr));
}

TEST_F(CommandRules, NodeAdvanceClearsTheNodeAndSetsTheNextOnesTimes) {
    state.setTag(u"current_node", 6);
    state.setTag(u"node6_puzzlestate", 3);
    state.setTag(u"node60_keep", 1);
    state.setTag(u"node7_keep", 1);
    state.setTag(u"item_geode", 0);
    state.setTag(u"harbour_done", 0);
    state.setTag(u"doc1_letter", 0);
    // Leaving node 6 removes its node6_ tags, the item and harbour_done. node60_keep survives
    // because the match includes the underscore. The remaining tags keep their order, and the two
    // new ones go to the end.
    AdvanceNode(state);
    std::vector<std::string> names;
    for (const auto& tag : state.tags()) names.push_back(Utf16ToUtf8(tag.name));
    EXPECT_EQ(names, (std::vector<std::string>{"current_node", "node60_keep", "node7_keep",
                                               "doc1_letter", "hint_count", "level_time"}));
    EXPECT_EQ(state.getTag(u"current_node"), 7);
    EXPECT_EQ(state.getTag(u"hint_count"), 10);
    EXPECT_EQ(state.getTag(u"level_time"), 3000);

    const std::pair<int, int> times[] = {{1, 2400}, {2, 1800},  {3, 2400},  {7, 3000},
                                         {9, 3000}, {10, 1800}, {11, 2400}, {12, 2400}};
    for (auto [node, time] : times) EXPECT_EQ(LevelTimeOfNode(node), time) << node;
}

TEST_F(CommandRules, SceneChoice) {
    state.setTag(u"current_node", 3);
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char16_t* word;
        const char16_t* scene;
    };
    // "last_location" stands for the stored state, unless that node has a done tag or timed mode
    // has reached time 0; then the current node's map is chosen. Without the timed_mode tag, a
    // level_time of 0 changes nothing.
    const Case cases[] = {
        {"a plain name", [] {}, u"node5_chapel", u"node5_chapel"},
        {"map", [] {}, u"map", u"node3_map"},
        {"map in capitals", [] {}, u"MAP", u"node3_map"},
        {"last location", [&] { state.setState(u"last_location", u"node5"); }, u"last_location",
         u"node5"},
        {"last location done",
         [&] {
             state.setState(u"last_location", u"node5");
             state.setTag(u"node5_done", 0);
         },
         u"last_location", u"node3_map"},
        {"timed mode out of time",
         [&] {
             state.setState(u"last_location", u"node5");
             state.setTag(u"timed_mode", 1);
             state.setTag(u"level_time", 0);
         },
         u"last_location", u"node3_map"},
        {"timed mode with time left",
         [&] {
             state.setState(u"last_location", u"node5");
             state.setTag(u"timed_mode", 1);
             state.setTag(u"level_time", 10);
         },
         u"last_location", u"node5"},
        {"relaxed mode at time 0",
         [&] {
             state.setState(u"last_location", u"node5");
             state.setTag(u"level_time", 0);
         },
         u"last_location", u"node5"},
        {"no last location", [] {}, u"last_location", u""},
    };
    for (const Case& c : cases) {
        state.clearAll();
        state.setTag(u"current_node", 3);
        // Runs after the reset, so each case adds only its own tags to current node 3.
        c.setUp();
        EXPECT_EQ(ChooseSceneName(state, c.word).view(), WStringView(c.scene)) << c.what;
    }
}

TEST(SoundPaths, ExtensionsAreKeptOrAdded) {
    // Endings are matched without regard to case and kept as written; ".ogg" is not among the kept
    // ones, so ".wav" is added after it.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"click1", u"sounds\\click1.wav"},       {u"x.mp3", u"sounds\\x.mp3"},
        {u"Fanfare.WAV", u"sounds\\Fanfare.WAV"}, {u"a.wave", u"sounds\\a.wave"},
        {u"a.ogg", u"sounds\\a.ogg.wav"},
    };
    for (auto [name, path] : cases) EXPECT_EQ(SoundPathFor(name).view(), WStringView(path));
    // Music lies under "sound", effects under "sounds".
    EXPECT_EQ(MusicPathFor(u"theme1").view(), u"sound\\music\\theme1.mp3");
}

}  // namespace
