/*
 * Defines the process-wide pointers, all null until something assigns them, and the one g_app,
 * which starts with the defaults given in its struct.
 */
#include "platform/Singletons.h"

ArchiveManager* g_archiveManager = nullptr;
Gui* g_gui = nullptr;
SceneManager* g_sceneManager = nullptr;
Scene* g_currentScene = nullptr;
Scene* g_sceneUnderConstruction = nullptr;
Sidebar* g_sidebar = nullptr;
BoxManager* g_boxManager = nullptr;
EventQueue* g_eventQueue = nullptr;
GameState* g_gameState = nullptr;
SoundManager* g_soundManager = nullptr;
Screen* g_currentScreen = nullptr;
RenderDevice* g_renderDevice = nullptr;

AppGlobals g_app;
