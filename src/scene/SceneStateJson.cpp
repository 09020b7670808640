/*
 * Builds the JSON of the state dump by reading the current scene and walking its object list,
 * changing neither. Texts go through Utf16ToUtf8, since the JSON library expects UTF-8 strings.
 */
#include "scene/SceneStateJson.h"

#include "platform/Singletons.h"
#include "scene/Scene.h"

nlohmann::json SceneJsonForDump(const Scene& scene) {
    return {
        {"name", Utf16ToUtf8(scene.name)},      {"screenType", Utf16ToUtf8(scene.screenType)},
        {"showInterface", scene.showInterface}, {"outdoor", scene.outdoor},
        {"simulateNight", scene.simulateNight}, {"neverNight", scene.neverNight},
    };
}

nlohmann::json SceneStateJson() {
    nlohmann::json objects = nlohmann::json::array();
    // The array is still empty here, so a reader finds both keys even without a scene.
    if (!g_currentScene) return {{"scene", nullptr}, {"objects", objects}};
    g_currentScene->objects->ForEach([&objects](const SceneObject& object) {
        // The library turns a list of string-keyed pairs into an object, and the three bare
        // numbers of the position into an array.
        objects.push_back({
            {"name", Utf16ToUtf8(object.name)},
            {"kind", TagText(object.kind)},
            {"position", {object.position.x, object.position.y, object.position.z}},
            {"shown", object.shown},
            {"enabled", object.enabled},
            {"opacity", object.opacity},
        });
    });
    return {{"scene", SceneJsonForDump(*g_currentScene)}, {"objects", objects}};
}
