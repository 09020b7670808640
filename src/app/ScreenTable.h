#pragma once
// The screen of each scene: when a scene becomes current, the first word of its screen type text
// picks the screen from one table; the words after it are the screen's arguments.
#include <array>
#include <memory>

#include "platform/Text.h"
#include "scene/Screen.h"

class Scene;

// The three words after the type; empty where the text has fewer.
struct ScreenArguments {
    std::array<WString, 3> words;
};

// A new screen for the scene, or null when its type is empty or names no screen. The sidebar's
// hand is emptied unless the new screen is an inventory scene.
std::unique_ptr<Screen> CreateScreenForScene(Scene& scene);
