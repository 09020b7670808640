#pragma once
// The world of the puzzle screen tests: the screens' world (archives, game state, event queue,
// the Gui's services and a current scene) with the archives opened on the files a test names,
// and a way to place named pictures in the scene without picture files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/Object2D.h"
#include "scene/SceneObjectList.h"
#include "support/ScreenWorld.h"

struct PuzzleWorld : ScreenWorld {
    using Files = std::map<std::string, std::vector<std::uint8_t>>;

    explicit PuzzleWorld(const Files& contents = {}) {
        for (const auto& [path, bytes] : contents) files.AddBytes(path, bytes);
        files.Open();
    }

    // A picture object of the scene with the name, place and size, and no picture behind it.
    SceneObject& AddObject(WStringView name, float x = 0, float y = 0, int width = 0,
                           int height = 0) {
        auto object = std::make_unique<Object2D>();
        object->name = name;
        object->position = {x, y, 0};
        object->imageWidth = static_cast<std::int16_t>(width);
        object->imageHeight = static_cast<std::int16_t>(height);
        return *scene.objects->Append(std::move(object));
    }
};
