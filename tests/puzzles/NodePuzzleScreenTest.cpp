// The node puzzle screen: "test <node>" plays the node's ending only when its tags say so.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "puzzles/NodePuzzleScreen.h"

namespace {

TEST(NodePuzzleScreen, TestPlaysTheNodesEndingOncePerCallWhenItsTagsHold) {
    const struct {
        const char* name;
        std::vector<std::pair<const char16_t*, int>> tags;
        const char16_t *word1, *word2;
        // A count of 0 means that the call must be ignored.
        std::size_t commands;  // queued by one call
    } cases[] = {
        {"node 5 at state 5", {{u"node5_puzzlestate", 5}}, u"test", u"node5", 0},
        {"node 5 at state 6", {{u"node5_puzzlestate", 6}}, u"test", u"node5", 7},
        {"case does not matter", {{u"node5_puzzlestate", 6}}, u"TEST", u"Node5", 7},
        {"another first word", {{u"node5_puzzlestate", 6}}, u"check", u"node5", 0},
        {"another node's tags", {{u"node5_puzzlestate", 6}}, u"test", u"node7", 0},
        {"node 7 at state 4", {{u"node7_puzzlestate", 4}}, u"test", u"node7", 10},
        {"node 8, the prism alone", {{u"node8_prism", 0}}, u"test", u"node8", 0},
        {"node 8, the knight alone", {{u"node8_knight", 1}}, u"test", u"node8", 0},
        {"node 8, both", {{u"node8_prism", 0}, {u"node8_knight", 1}}, u"test", u"node8", 11},
        {"node 6 has no ending", {{u"node6_puzzlestate", 6}}, u"test", u"node6", 0},
    };
    // A new world for each case keeps the tags of one from satisfying another. Node 8 is the one
    // that needs two tags at once: the prism at 0 or the knight at 1 alone queues nothing, both
    // together queue 11 commands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleWorld world;
        for (const auto& [name, value] : c.tags) world.state.setTag(name, value);
        NodePuzzleScreen screen;
        EXPECT_EQ(screen.kind, Screen::kInventoryScene);
        EXPECT_FALSE(screen.solveEnabled);
        screen.Action(c.word1, c.word2, u"");
        EXPECT_EQ(world.Queued().size(), c.commands);
        // The queue is not emptied in between, so the second call must double the count, 7
        // becoming 14. The screen keeps no note of having played the ending; the tags alone
        // decide.
        screen.Action(c.word1, c.word2, u"");
        EXPECT_EQ(world.Queued().size(), 2 * c.commands);
    }
    // The table checks counts, so one ending is also compared word for word. These are the seven
    // commands expected for node 5 above, and their order matters because the queue plays them in
    // turn.
    PuzzleWorld world;
    world.state.setTag(u"node5_puzzlestate", 6);
    NodePuzzleScreen screen;
    screen.Action(u"test", u"node5", u"");
    const std::vector<std::string> ending = {"fadea out earth", "gem 3", "cluebox gem3 noadd",
                                             "fade out",        "node",  "scene node6_map",
                                             "fade in"};
    EXPECT_EQ(world.Queued(), ending);
}

}  // namespace
