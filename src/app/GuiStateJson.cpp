/*
 * Reads the live Gui into JSON for the state dump without changing it.
 */
#include "app/GuiStateJson.h"

#include "app/Gui.h"
#include "platform/Singletons.h"
#include "scene/SceneObject.h"

nlohmann::json GuiStateJson() {
    if (!g_gui) return {{"gui", nullptr}};
    const ScreenFade& fade = g_gui->Services().fade;
    const SceneObject* hover = g_gui->HoverObject();
    // Both hover branches are made json values, so that a missing object comes out as null.
    return {{"gui",
             {{"fade", {{"kind", static_cast<int>(fade.Kind())}, {"alpha", fade.Alpha()}}},
              {"hover", hover ? nlohmann::json(Utf16ToUtf8(hover->name)) : nlohmann::json(nullptr)},
              {"inputAllowed", g_gui->IsInputAllowed()}}}};
}
