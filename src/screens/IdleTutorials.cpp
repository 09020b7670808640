/*
 * Walks a fixed table of tutorials in order and starts the first one whose screen kind matches and
 * whose condition holds. The tags in the game state are its memory: a condition tests that the
 * tutorial's own tag is missing, and starting the tutorial creates that tag, so a later call moves
 * on to the next entry. One call starts at most one tutorial.
 */
#include "screens/IdleTutorials.h"

#include "files/EngineTextKeys.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

// A tag that holds 0 counts as present; a negative reading means it is missing.
bool Missing(WStringView tag) {
    return g_gameState->getTag(tag) < 0;
}

// A tutorial opens box 11 with its text; the tag of the same name marks it as shown.
struct Tutorial {
    std::int16_t kind;
    bool (*due)();
    WStringView key;
};

// The order is the priority: among entries of one screen kind the earlier one is shown first.
const Tutorial kTutorials[] = {
    {Screen::kHiddenObjectLevel, [] { return Missing(EngineText::tutorial_hint); },
     EngineText::tutorial_hint},
    {Screen::kHiddenObjectLevel, [] { return Missing(EngineText::tutorial_crown); },
     EngineText::tutorial_crown},
    {Screen::kInventoryScene, [] { return Missing(EngineText::tutorial_cursor); },
     EngineText::tutorial_cursor},
    {Screen::kInventoryScene,
     [] { return Missing(u"tutorial_use") && Missing(EngineText::tutorial_inventory); },
     EngineText::tutorial_inventory},
    {Screen::kInventoryScene,
     [] {
         // Once item_shard exists this is no longer due, even if it was never shown.
         return g_gameState->getTag(u"current_node") == 2 &&
                Missing(EngineText::tutorial_combine) && !Missing(u"item_geode") &&
                Missing(u"item_shard");
     },
     EngineText::tutorial_combine},
};

}  // namespace

void RunIdleTutorial(std::int16_t screenKind) {
    if (!g_gameState) return;
    for (const Tutorial& tutorial : kTutorials) {
        if (tutorial.kind != screenKind || !tutorial.due()) continue;
        // The value 0 is enough to make due() false from now on.
        g_gameState->setTag(tutorial.key, 0);
        if (g_eventQueue)
            g_eventQueue->enqueueScript(FormatWide(u"buttonbox 11 %s", {tutorial.key}), nullptr);
        return;
    }
}
