// Verbs that act on the sidebar's inventory and gems.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "script/ScriptWords.h"
#include "ui/Sidebar.h"

namespace {

// use ITEM | use this: the item leaves the inventory and the hand, and its tag goes ("this" is
// the item in hand).
VerbEnd RunUse(EventQueue&, const EventCommand& command) {
    if (g_sidebar) g_sidebar->useItem(command.word1);
    return VerbEnd::AtOnce;
}

// gem N: gem N flies to its place, then the tag "gemN_found" is set to 0; waits for "gem" while
// a gem flies (at once without a sidebar, or for a number that names no gem).
VerbEnd RunGem(EventQueue&, const EventCommand& command) {
    const bool flying = g_sidebar && g_sidebar->StartGemEffect(ReadScriptNumber(command.word1));
    if (g_gameState) g_gameState->setTag(FormatWide(u"gem%s_found", {command.word1.view()}), 0);
    return flying ? VerbEnd::Waits : VerbEnd::AtOnce;
}

}  // namespace

void RegisterSidebarCommands(VerbTable& verbs) {
    verbs.set(u"use", RunUse);
    verbs.set(u"gem", RunGem);
}
