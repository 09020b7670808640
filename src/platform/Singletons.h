#pragma once
// The process-wide objects: one pointer each, null while the object does not exist, so that every
// call through one is guarded by that test. Only start-up, shutdown and the scene switch change
// them. The application globals live beside them.
#include <cstdint>
#include <filesystem>

#include "platform/Text.h"
#include "platform/ViewSize.h"

class ArchiveManager;
class Gui;
class SceneManager;
class Scene;
class Sidebar;
class BoxManager;
class EventQueue;
class GameState;
class SoundManager;
class Screen;
class RenderDevice;

extern ArchiveManager* g_archiveManager;
extern Gui* g_gui;
extern SceneManager* g_sceneManager;
extern Scene* g_currentScene;
extern Scene* g_sceneUnderConstruction;
extern Sidebar* g_sidebar;
extern BoxManager* g_boxManager;
extern EventQueue* g_eventQueue;
extern GameState* g_gameState;
extern SoundManager* g_soundManager;
extern Screen* g_currentScreen;
extern RenderDevice* g_renderDevice;

// The user settings' defaults: the globals start with them, and a setting that is missing or
// garbled in the settings file takes its default again.
struct SettingDefaults {
    static constexpr bool fullscreen = true;
    static constexpr std::int32_t slot = 0;
    static constexpr std::int32_t musicVolume = 7, soundVolume = 7;
};

struct AppGlobals {
    bool running = true;
    bool active = false;
    bool fullscreen = SettingDefaults::fullscreen;
    bool deviceLost = false;
    float currentFrameTime = 0;                          // seconds
    float previousFrameTime = 0;                         // seconds
    float mouseX = kViewCentreX, mouseY = kViewCentreY;  // view pixels
    // The pointer is outside the window's client area (windowed only): the system arrow shows
    // and the game's cursor is not drawn.
    bool cursorOutside = false;
    std::int32_t maxTextureWidth = 256, maxTextureHeight = 256;
    float maxPointSize = 64.0f;
    FixedWString<256> windowTitle;
    FixedWString<32> playerName;
    std::int32_t currentSlot = SettingDefaults::slot;
    std::int32_t musicVolume = SettingDefaults::musicVolume,
                 soundVolume = SettingDefaults::soundVolume;
    // The folder that holds data/*.dat and the loose logos (--data, or the demo beside the binary).
    std::filesystem::path dataFolder = ".";
};

extern AppGlobals g_app;
