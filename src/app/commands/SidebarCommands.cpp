// Verbs that act on the sidebar's inventory and gems.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "platform/WideFormat.h"

namespace {

// use ITEM | use this: the sidebar's useItem ("this" is the item in hand).
VerbEnd RunUse(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// gem N: the sidebar's StartGemEffect(N), then the tag "gemN_found" is set to 0; waits for "gem"
// (at once while there is no sidebar to send it).
VerbEnd RunGem(EventQueue&, const EventCommand& command) {
    if (g_gameState) g_gameState->setTag(FormatWide(u"gem%s_found", {command.word1.view()}), 0);
    return VerbEnd::AtOnce;
}

}  // namespace

void RegisterSidebarCommands(VerbTable& verbs) {
    verbs.set(u"use", RunUse);
    verbs.set(u"gem", RunGem);
}
