/*
 * Switches between loaded scenes and keeps the globals for the current scene and screen in step
 * with the objects owned here. Entering a scene either reuses a loaded one or reads its file. Both
 * paths leave the old scene first, then activate the new one and build its screen. A reload reads
 * the replacement before it leaves the old scene.
 */
#include "scene/SceneManager.h"

#include "platform/AppControl.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "platform/WideFormat.h"
#include "scene/Scene.h"
#include "scene/SceneServices.h"
#include "scene/Screen.h"

SceneManager::SceneManager() = default;

// The screen goes while its scene still exists, and the global is cleared before the scenes are
// destroyed, so it never points at a freed one.
SceneManager::~SceneManager() {
    DestroyScreen();
    g_currentScene = nullptr;
    scenes_.clear();
}

bool SceneManager::EnterScene(WStringView sceneName) {
    Scene* left = g_currentScene;
    if (left) previousName = left->name;

    // "hall" becomes "hall.hm2" for the search among loaded names, while the file path is built
    // from the name as given: "scenes\hall.hm2".
    WString lookup(sceneName);
    if (sceneName.find(u".hm2") == WStringView::npos) lookup += u".hm2";
    Scene* taken = nullptr;
    for (const auto& scene : scenes_) {
        if (ContainsNoCase(scene->name, lookup)) {
            taken = scene.get();
            break;
        }
    }
    if (!taken) {
        const WString path = FormatWide(u"scenes\\%s.hm2", {FormatArg(sceneName)});
        if (!ContentFileExists(path)) {
            Trace(u"Scene %s not found", path);
            return false;
        }
        // The scene that is left goes before the new one is read, so that the two scenes'
        // pictures are never held at once.
        LeaveCurrentScene();
        DestroyLeftScene(left, nullptr);
        MakeCurrent(LoadScene(path), true);
        return true;
    }

    // The scene taken may be the one being left. It is then deactivated and activated again with a
    // new screen, and passing it as `taken` keeps it from being destroyed.
    LeaveCurrentScene();
    MakeCurrent(*taken, true);
    DestroyLeftScene(left, taken);
    return true;
}

void SceneManager::DestroyLeftScene(const Scene* left, const Scene* taken) {
    if (!previousName.empty()) {
        DestroyScene(previousName, taken);
    } else if (left && left != taken) {
        // A scene without a name cannot be found by it; it goes all the same, so that only the
        // current scene stays loaded.
        scenes_.remove_if([left](const auto& scene) { return scene.get() == left; });
    }
}

Scene& SceneManager::LoadScene(WStringView path) {
    auto scene = std::make_unique<Scene>();
    g_sceneUnderConstruction = scene.get();
    scene->Load(path);
    ResetFrameClock();
    // The list never moves its elements, and each scene is held by pointer, so references handed
    // out earlier stay valid.
    scenes_.push_back(std::move(scene));
    g_sceneUnderConstruction = nullptr;
    return *scenes_.back();
}

void SceneManager::MakeCurrent(Scene& scene, bool runSceneEvent) {
    g_currentScene = &scene;
    scene.Activate(runSceneEvent);
    if (screenCreator_) {
        screen_ = screenCreator_(scene);
        g_currentScreen = screen_.get();
    }
}

bool SceneManager::ReloadCurrentScene() {
    Scene* old = g_currentScene;
    if (!old || old->path.empty() || !ContentFileExists(old->path)) return false;
    const WString path = old->path;
    Scene& fresh = LoadScene(path);
    LeaveCurrentScene();
    MakeCurrent(fresh, false);
    // Old and fresh scenes come from the same file and can share a name, so the old one is removed
    // by address.
    scenes_.remove_if([old](const auto& scene) { return scene.get() == old; });
    return true;
}

void SceneManager::LeaveCurrentScene() {
    if (g_currentScene) g_currentScene->Deactivate();
    DestroyScreen();
    g_currentScene = nullptr;
}

void SceneManager::DestroyScreen() {
    screen_.reset();
    g_currentScreen = nullptr;
}

void SceneManager::DestroyScene(WStringView text, const Scene* keep) {
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if (it->get() != keep && ContainsNoCase((*it)->name, text)) {
            if (g_currentScene == it->get()) g_currentScene = nullptr;
            // Erasing invalidates the iterator, so the loop must end here.
            scenes_.erase(it);
            return;
        }
    }
}
