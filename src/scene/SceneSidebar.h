#pragma once
// Whether a scene shows the sidebar: its picture is one of the scene's objects. Boxes move
// aside for it.
class Scene;

bool SceneHasSidebar(const Scene& scene);
