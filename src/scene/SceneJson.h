#pragma once
// The JSON form of a whole scene, as scenec reads and writes it:
//
//   {"name": "hall.hm2", "screenType": "level hall", "showInterface": 1, "outdoor": 0,
//    "simulateNight": 0, "neverNight": 0,
//    "sceneEvents": [{"condition": "...", "text": "..."}], "music": [...],
//    "objects": [{"kind": "2DOB", "name": "scenes\\hall\\back.jpg", ...}, ...]}
//
// Every member may be left out; it then keeps its default. Objects are in scene order and name
// their fields as the object record does (see JsonRecord.h).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Scene;

// Members equal to their defaults are left out (for objects: the defaults of a new object of
// the same kind).
nlohmann::ordered_json SceneToJson(Scene& scene);
// Fills an empty scene; false with the reasons in `errors` when the JSON is not a scene: an
// unknown member or kind, a value of the wrong type or out of range, a text too long for its
// field, more objects than a scene holds.
bool SceneFromJson(const nlohmann::ordered_json& json, Scene& scene,
                   std::vector<std::string>& errors);
