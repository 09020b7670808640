/*
 * Looks at the current scene on each call; without one the shift is 0.
 */
#include "ui/SidebarShift.h"

#include "platform/Singletons.h"
#include "scene/SceneSidebar.h"

int SidebarShift() {
    return g_currentScene && SceneHasSidebar(*g_currentScene) ? kSidebarBoxShift : 0;
}
