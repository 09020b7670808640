/*
 * Defines the shared services pointer and combines fade and event queue into one input check.
 */
#include "render/GuiServices.h"

#include "platform/Singletons.h"
#include "script/EventQueue.h"

GuiServices* g_guiServices = nullptr;

bool GuiServices::IsInputAllowed() const {
    if (fade.Active()) return false;
    return !(g_eventQueue && g_eventQueue->isInputBlocked());
}
