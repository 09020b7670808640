// Verbs that open and close the modal boxes.
#include "app/commands/EventCommands.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"
#include "script/ScriptWords.h"
#include "ui/BoxManager.h"
#include "ui/Sidebar.h"

namespace {

constexpr int kClueBox = 8, kStoryBox = 14, kLetterBox = 15;

// Each box command waits for the notice its box sends when it goes; while there is no box
// manager nothing opens and they complete at once.
VerbEnd OpenAndWait(int number, WStringView key) {
    if (!g_boxManager) return VerbEnd::AtOnce;
    g_boxManager->openBox(number, key, false);
    return VerbEnd::Waits;
}

// buttonbox N KEY: waits for "buttonbox".
VerbEnd RunButtonBox(EventQueue&, const EventCommand& command) {
    return OpenAndWait(ReadScriptNumber(command.word1), command.word2);
}

// cluebox ITEM [noadd]: the item goes into the inventory unless "noadd"; waits for "cluebox".
VerbEnd RunClueBox(EventQueue&, const EventCommand& command) {
    if (g_sidebar && !EqualsNoCase(command.word2, u"noadd")) g_sidebar->addItem(command.word1);
    return OpenAndWait(kClueBox, command.word1);
}

// storybox KEY: waits for "storybox".
VerbEnd RunStoryBox(EventQueue&, const EventCommand& command) {
    return OpenAndWait(kStoryBox, command.word1);
}

// letterbox DOC: the document goes into the documents list; waits for "letterbox".
VerbEnd RunLetterBox(EventQueue&, const EventCommand& command) {
    if (g_sidebar) g_sidebar->addDocument(command.word1);
    return OpenAndWait(kLetterBox, command.word1);
}

// killbox: the open box goes on the next frame, without a fade, still sending its notice.
VerbEnd RunKillBox(EventQueue&, const EventCommand&) {
    if (g_boxManager) g_boxManager->closeBox();
    return VerbEnd::AtOnce;
}

}  // namespace

void RegisterBoxCommands(VerbTable& verbs) {
    verbs.set(u"buttonbox", RunButtonBox);
    verbs.set(u"cluebox", RunClueBox);
    verbs.set(u"storybox", RunStoryBox);
    verbs.set(u"letterbox", RunLetterBox);
    verbs.set(u"killbox", RunKillBox);
}
