// Verbs that open and close the modal boxes.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"

namespace {

// Each box command waits for the notice its box sends when it closes; while there is no box
// manager nothing opens and they complete at once.

// buttonbox N KEY: openBox(N, KEY, no replace); waits for "buttonbox".
VerbEnd RunButtonBox(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// cluebox ITEM [noadd]: the sidebar's addItem(ITEM) unless "noadd", then openBox(8, ITEM);
// waits for "cluebox".
VerbEnd RunClueBox(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// storybox KEY: openBox(14, KEY); waits for "storybox".
VerbEnd RunStoryBox(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// letterbox DOC: the sidebar's addDocument(DOC), then openBox(15, DOC); waits for "letterbox".
VerbEnd RunLetterBox(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// killbox: closeBox.
VerbEnd RunKillBox(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

}  // namespace

void RegisterBoxCommands(VerbTable& verbs) {
    verbs.set(u"buttonbox", RunButtonBox);
    verbs.set(u"cluebox", RunClueBox);
    verbs.set(u"storybox", RunStoryBox);
    verbs.set(u"letterbox", RunLetterBox);
    verbs.set(u"killbox", RunKillBox);
}
