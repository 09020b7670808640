#pragma once
// The scene's part of the state dump: the current scene (name, screen type, flags; null before
// the first switch) and its objects in scene order (name, kind, position, shown, enabled,
// opacity).
#include <nlohmann/json.hpp>

class Scene;

nlohmann::json SceneJsonForDump(const Scene& scene);
// {"scene": ..., "objects": [...]} for the current scene.
nlohmann::json SceneStateJson();
