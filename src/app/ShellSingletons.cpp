#include "app/ShellSingletons.h"

#include "scene/Screen.h"

ShellSingletons::~ShellSingletons() {
    delete g_currentScreen;
    g_currentScreen = nullptr;
}
