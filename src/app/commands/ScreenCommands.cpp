// Verbs that act on the current screen.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"

namespace {

// action W1 W2 W3: the current screen's Action with the three words.
VerbEnd RunAction(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

}  // namespace

void RegisterScreenCommands(VerbTable& verbs) { verbs.set(u"action", RunAction); }
