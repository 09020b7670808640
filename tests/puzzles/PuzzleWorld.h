#pragma once
// The world of the puzzle screen tests: the screens' world (game state, event queue, the Gui's
// services and a current scene) with data archives holding the files a test names, and a way
// to place named pictures in the scene without picture files.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "audio/SoundFixture.h"
#include "files/ArchiveManager.h"
#include "scene/Object2D.h"
#include "scene/SceneObjectList.h"
#include "screens/ScreenWorld.h"
#include "support/FreshFolder.h"

struct PuzzleWorld : ScreenWorld {
    explicit PuzzleWorld(const std::map<std::string, soundtest::Bytes>& files = {}) {
        folder = FreshTestFolder("puzzle-world");
        soundtest::WriteArchives(folder, files);
        archives = std::make_unique<ArchiveManager>(folder);
        g_archiveManager = archives.get();
    }
    ~PuzzleWorld() {
        g_archiveManager = nullptr;
        archives.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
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

    std::filesystem::path folder;
    std::unique_ptr<ArchiveManager> archives;
};
