// Verbs that act on the current screen.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"

namespace {

// action W1 W2 W3: the current screen's Action with the three words.
VerbEnd RunAction(EventQueue&, const EventCommand& command) {
    if (g_currentScreen) g_currentScreen->Action(command.word1, command.word2, command.word3);
    return VerbEnd::AtOnce;
}

}  // namespace

void RegisterScreenCommands(VerbTable& verbs) {
    verbs.set(u"action", RunAction);
}
