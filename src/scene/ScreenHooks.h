#pragma once
// The screen controller lives above the scene library; the application installs how a scene's
// screen is created when the scene is activated and how the current screen is destroyed when
// the scene is left. Without hooks (tools, tests) no screen exists.
#include <functional>

class Scene;

struct ScreenHooks {
    std::function<void(Scene& scene)> createForScene;
    std::function<void()> destroyCurrent;
};

void SetScreenHooks(ScreenHooks hooks);
const ScreenHooks& GetScreenHooks();
