/*
 * The destructor body runs before member destruction, so DestroyScreen still finds the members
 * alive.
 */
#include "app/ShellSingletons.h"

ShellSingletons::~ShellSingletons() {
    sceneManager.DestroyScreen();
}
