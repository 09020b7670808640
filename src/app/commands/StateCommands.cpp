// Verbs of the game's progress and its end, and the queue's own state verbs.
#include "app/commands/EventCommands.h"
#include "app/commands/StateVerbs.h"
#include "platform/AppControl.h"
#include "platform/Singletons.h"
#include "script/CommandRules.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "ui/Sidebar.h"

namespace {

// node: the game state moves to the next node; the sidebar empties its inventory list.
VerbEnd RunNode(EventQueue&, const EventCommand&) {
    if (g_gameState) AdvanceNode(*g_gameState);
    if (g_sidebar) g_sidebar->clearItems();
    return VerbEnd::AtOnce;
}

// quit: the frame loop ends after the current frame.
VerbEnd RunQuit(EventQueue&, const EventCommand&) {
    RequestQuit();
    return VerbEnd::AtOnce;
}

}  // namespace

void RegisterStateCommands(VerbTable& verbs) {
    RegisterStateVerbs(verbs);
    verbs.set(u"node", RunNode);
    verbs.set(u"quit", RunQuit);
}
