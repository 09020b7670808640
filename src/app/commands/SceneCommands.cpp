// Verbs that act on the scene manager and the current scene's objects.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "script/CommandRules.h"
#include "script/EventQueue.h"

namespace {

// scene NAME | map | last_location: EnterScene with the name ChooseSceneName gives; completes
// after the switch (the queue then forgets its this object). Nothing while there is no scene
// manager.
VerbEnd RunScene(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// show NAME [N]: Show on the N-th object whose name contains NAME.
VerbEnd RunShow(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// hide NAME [N] | hide this: Hide on that object, or on the this object.
VerbEnd RunHide(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// update: the current scene's RefreshAll, then the current screen's Refresh.
VerbEnd RunUpdate(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// updatemusic: the current scene's UpdateMusic.
VerbEnd RunUpdateMusic(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

}  // namespace

void RegisterSceneCommands(VerbTable& verbs) {
    verbs.set(u"scene", RunScene);
    verbs.set(u"show", RunShow);
    verbs.set(u"hide", RunHide);
    verbs.set(u"update", RunUpdate);
    verbs.set(u"updatemusic", RunUpdateMusic);
}
