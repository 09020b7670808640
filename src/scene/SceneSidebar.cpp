/*
 * Looks the picture up by name on each call, caching nothing.
 */
#include "scene/SceneSidebar.h"

#include "scene/Scene.h"

bool SceneHasSidebar(const Scene& scene) {
    return scene.FindByName(u"sidebar", 1, 0) != nullptr;
}
