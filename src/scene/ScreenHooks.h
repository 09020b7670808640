#pragma once
// The screen controller lives above the scene library: the application installs how the screen
// of a scene is created when the scene is activated (it sets g_currentScreen to a new screen,
// which LeaveCurrentScene deletes). Without one (tools, tests) activation creates no screen.
#include <functional>

class Scene;

using ScreenFactory = std::function<void(Scene& scene)>;

void SetScreenFactory(ScreenFactory factory);
const ScreenFactory& GetScreenFactory();
