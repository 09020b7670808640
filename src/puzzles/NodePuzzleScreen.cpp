/*
 * Answers a scene script's "test" by looking up the named node in a table, checking its condition
 * against the puzzle tags and running its ending script. The screen keeps no progress itself: the
 * tags hold it.
 */
#include "puzzles/NodePuzzleScreen.h"

#include "files/NoCase.h"
#include "puzzles/PuzzleServices.h"

namespace {

bool Node5Complete() {
    // Exactly 6: a value past it does not count as complete.
    return PuzzleTag(u"node5_puzzlestate") == 6;
}
bool Node7Complete() {
    return PuzzleTag(u"node7_puzzlestate") == 4;
}
bool Node8Complete() {
    return PuzzleTag(u"node8_prism") >= 0 && PuzzleTag(u"node8_knight") >= 0;
}

// The condition is a function so that the tags are read at the time of the test, not when the
// table is built. A further node needs its own row here.
struct NodeEnding {
    WStringView node;
    bool (*complete)();
    WStringView script;
};

constexpr NodeEnding kEndings[] = {
    {u"node5", Node5Complete,
     u"fadea out earth, gem 3, cluebox gem3 noadd, fade out, node, scene node6_map, fade in"},
    {u"node7", Node7Complete,
     u"sounda eggopen, fade in egg_open_garnet, wait .5, fadea in egg_open.png, gem 4, cluebox "
     u"gem4 noadd, fade out, node, scene node8_map, fade in"},
    {u"node8", Node8Complete,
     u"storybox blue_solution, fadea out chess_mate, fade in chess_gem, wait .5, fadea out "
     u"chess_gem, gem 6, cluebox gem6 noadd, fade out, node, scene node9_map, fade in"},
};

}  // namespace

NodePuzzleScreen::NodePuzzleScreen() {
    kind = kInventoryScene;
}

NodePuzzleScreen::~NodePuzzleScreen() {
    RememberLocation();
}

void NodePuzzleScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word3;
    if (!EqualsNoCase(word1, u"test")) return;
    for (const NodeEnding& ending : kEndings) {
        // The name is compared first, so only the named node's condition is evaluated. An
        // incomplete puzzle passes silently and can be tested again.
        if (EqualsNoCase(word2, ending.node) && ending.complete()) RunPuzzleScript(ending.script);
    }
}

void NodePuzzleScreen::AddStateJson(nlohmann::json& screen) const {
    screen["node"] = PuzzleTag(u"current_node");
}
