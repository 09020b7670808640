// Verbs that act on the scene manager and the current scene's objects.
#include "app/ProfileSaves.h"
#include "app/commands/EventCommands.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scene/Screen.h"
#include "script/CommandRules.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "script/ScriptWords.h"

namespace {

// The N-th object of the current scene whose name contains the word, N from `instance` (1 when
// it is empty); none without a current scene.
SceneObject* NthMatch(WStringView name, WStringView instance) {
    if (!g_currentScene) return nullptr;
    const int n = instance.empty() ? 1 : ReadScriptNumber(instance);
    return g_currentScene->FindByName(name, n, 0);
}

// scene NAME | map | last_location: EnterScene with the name ChooseSceneName gives; completes
// after the switch (the queue then forgets its this object). Nothing while there is no scene
// manager; a name without a scene file changes nothing.
VerbEnd RunScene(EventQueue&, const EventCommand& command) {
    if (!g_sceneManager) return VerbEnd::AtOnce;
    if (g_gameState) {
        g_sceneManager->EnterScene(ChooseSceneName(*g_gameState, command.word1));
    } else {
        g_sceneManager->EnterScene(command.word1);
    }
    // A crash or a power cut loses at most the scene in progress.
    SaveCurrentProfile();
    return VerbEnd::AtOnce;
}

// show NAME [N]: Show on the N-th object whose name contains NAME.
VerbEnd RunShow(EventQueue&, const EventCommand& command) {
    if (SceneObject* object = NthMatch(command.word1, command.word2)) object->Show();
    return VerbEnd::AtOnce;
}

// hide NAME [N] | hide this: Hide on that object, or on the this object.
VerbEnd RunHide(EventQueue& queue, const EventCommand& command) {
    SceneObject* object = EqualsNoCase(command.word1, u"this")
                              ? queue.thisObject()
                              : NthMatch(command.word1, command.word2);
    if (object) object->Hide();
    return VerbEnd::AtOnce;
}

// update: the current scene's RefreshAll, then the current screen's Refresh.
VerbEnd RunUpdate(EventQueue&, const EventCommand&) {
    if (g_currentScene) g_currentScene->RefreshAll();
    if (g_currentScreen) g_currentScreen->Refresh();
    return VerbEnd::AtOnce;
}

// updatemusic: the current scene's UpdateMusic.
VerbEnd RunUpdateMusic(EventQueue&, const EventCommand&) {
    if (g_currentScene) g_currentScene->UpdateMusic();
    return VerbEnd::AtOnce;
}

}  // namespace

void RegisterSceneCommands(VerbTable& verbs) {
    verbs.set(u"scene", RunScene);
    verbs.set(u"show", RunShow);
    verbs.set(u"hide", RunHide);
    verbs.set(u"update", RunUpdate);
    verbs.set(u"updatemusic", RunUpdateMusic);
}
