#include "app/SingletonPasses.h"

#include "app/Gui.h"
#include "audio/SoundManager.h"
#include "platform/Singletons.h"
#include "scene/PictureCache.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "ui/BoxManager.h"

void SingletonPasses::Update(float dt) {
    if (g_boxManager && g_boxManager->isActive()) g_boxManager->update(dt);
    if (g_currentScene) g_currentScene->Update(dt);
    if (g_eventQueue) g_eventQueue->updateQueue(dt);
    if (g_gui) g_gui->Update(dt);
    if (g_currentScreen) g_currentScreen->Update(dt);
    if (g_soundManager) {
        g_soundManager->Update(dt);
        g_soundManager->MixFrame(dt);  // offline output: exactly this frame's time of sound
    }
}

void SingletonPasses::Draw() {
    if (g_currentScene) g_currentScene->Draw();
    if (g_currentScreen) g_currentScreen->Draw();
    if (g_boxManager && g_boxManager->isActive()) g_boxManager->draw();
    if (g_gui) g_gui->Draw();
}

namespace {

// The loaded scenes after the current one, which has already had its turn.
template <class Operation>
void ForOtherScenes(Operation operation) {
    if (!g_sceneManager) return;
    for (const auto& scene : g_sceneManager->scenes())
        if (scene.get() != g_currentScene) operation(*scene);
}

}  // namespace

void SingletonPasses::ReleaseDeviceResources() {
    if (g_gui) g_gui->ReleaseDeviceObjects();
    if (g_boxManager) g_boxManager->releaseDevice();
    if (g_currentScreen) g_currentScreen->ReleaseDeviceObjects();
    if (g_currentScene) g_currentScene->ReleaseDeviceObjects();
    ForOtherScenes([](Scene& scene) { scene.ReleaseDeviceObjects(); });
    // A picture still held by something outside the passes must not be handed out again: its
    // textures go with the device.
    ForgetLoadedPictures();
}

void SingletonPasses::RestoreDeviceResources() {
    if (g_gui) g_gui->RestoreDeviceObjects();
    if (g_boxManager) g_boxManager->restoreDevice();
    if (g_currentScreen) g_currentScreen->RestoreDeviceObjects();
    if (g_currentScene) g_currentScene->RestoreDeviceObjects();
    ForOtherScenes([](Scene& scene) { scene.RestoreDeviceObjects(); });
}
