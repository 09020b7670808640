#pragma once
// How the checker names a scene object in its report: its number in scene order (from 1), its
// kind and its name.
#include <cstddef>
#include <string>

class SceneObject;

std::string ObjectPlace(const SceneObject& object, std::size_t index);
