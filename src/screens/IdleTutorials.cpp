#include "screens/IdleTutorials.h"

#include "platform/Singletons.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

bool Missing(const char16_t* tag) {
    return g_gameState->getTag(tag) < 0;
}

struct Tutorial {
    std::int16_t kind;
    bool (*due)();
    const char16_t* tag;
    const char16_t* script;
};

const Tutorial kTutorials[] = {
    {Screen::kHiddenObjectLevel, [] { return Missing(u"tutorial_hint"); }, u"tutorial_hint",
     u"buttonbox 11 tutorial_hint"},
    {Screen::kHiddenObjectLevel, [] { return Missing(u"tutorial_crown"); }, u"tutorial_crown",
     u"buttonbox 11 tutorial_crown"},
    {Screen::kInventoryScene, [] { return Missing(u"tutorial_cursor"); }, u"tutorial_cursor",
     u"buttonbox 11 tutorial_cursor"},
    {Screen::kInventoryScene,
     [] { return Missing(u"tutorial_use") && Missing(u"tutorial_inventory"); },
     u"tutorial_inventory", u"buttonbox 11 tutorial_inventory"},
    {Screen::kInventoryScene,
     [] {
         return g_gameState->getTag(u"current_node") == 2 && Missing(u"tutorial_combine") &&
                !Missing(u"item_geode") && Missing(u"item_shard");
     },
     u"tutorial_combine", u"buttonbox 11 tutorial_combine"},
};

}  // namespace

void RunIdleTutorial(std::int16_t screenKind) {
    if (!g_gameState) return;
    for (const Tutorial& tutorial : kTutorials) {
        if (tutorial.kind != screenKind || !tutorial.due()) continue;
        g_gameState->setTag(tutorial.tag, 0);
        if (g_eventQueue) g_eventQueue->enqueueScript(tutorial.script, nullptr);
        return;
    }
}
