#pragma once
// The process-wide owner of loaded scenes and of the current screen: it loads a scene when the
// command "scene" asks for it, makes it current with its screen, and destroys the scene that was
// left. Between switches it holds the current scene only.
#include <functional>
#include <list>
#include <memory>

#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

class Scene;
class Screen;

// Makes the screen of a scene that has just become current: null when the scene has none. The
// application installs its table of screen types; without one (tools, tests) no screen exists.
using ScreenCreator = std::function<std::unique_ptr<Screen>(Scene& scene)>;

class SceneManager {
public:
    // Registers itself as g_sceneManager.
    SceneManager();
    // Destroys the current screen, then every loaded scene, and clears g_sceneManager and the
    // current scene.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Makes the named scene current: the loaded one whose name contains "<name>.hm2", or else
    // the file "scenes\<name>.hm2" read anew. The scene that was left is destroyed, before the
    // file is read. False, with nothing changed but `previousName`, when no scene file exists for
    // the name.
    bool EnterScene(WStringView sceneName);
    // Reads the current scene's file again and puts the new scene in its place, with a new
    // screen: the game state is untouched, the scene event does not run again and the old scene
    // is destroyed. False, with nothing changed, when there is no current scene or its file is
    // gone.
    bool ReloadCurrentScene();
    // Deactivates the current scene, destroys its screen and clears the current scene.
    void LeaveCurrentScene();
    // Destroys the current screen while its scene is still current, so that its destructor can
    // rely on it; g_currentScreen observes the screen until then.
    void DestroyScreen();
    void SetScreenCreator(ScreenCreator creator) { screenCreator_ = std::move(creator); }
    // Destroys the first loaded scene whose name contains the text (ASCII case folded),
    // passing over `keep`.
    void DestroyScene(WStringView text, const Scene* keep = nullptr);

    const std::list<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    FixedWString<256> previousName;  // the scene current when the last switch began

private:
    // Reads a scene file into a new loaded scene.
    Scene& LoadScene(WStringView path);
    // Makes a loaded scene current and gives it its screen.
    void MakeCurrent(Scene& scene, bool runSceneEvent);
    // Destroys the scene a switch left (found by `previousName`, or `left` itself when it has no
    // name), unless it is `taken`, the one entered.
    void DestroyLeftScene(const Scene* left, const Scene* taken);

    std::list<std::unique_ptr<Scene>> scenes_;
    ScreenCreator screenCreator_;
    std::unique_ptr<Screen> screen_;
    ScopedGlobal<SceneManager> global_{g_sceneManager, this};  // last: the pointer goes first
};
