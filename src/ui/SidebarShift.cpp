#include "ui/SidebarShift.h"

#include "platform/Singletons.h"
#include "scene/Scene.h"

int SidebarShift() {
    return g_currentScene && g_currentScene->FindByName(u"sidebar", 1, 0) ? kSidebarBoxShift : 0;
}
