#pragma once
// The world of the scene rules and manager tests: a temporary data folder whose archives hold
// the pictures and scene files a test adds, the process-wide archive manager, a recording
// render device, the game state and the event queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "platform/ImageEncode.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "support/FreshFolder.h"

class SceneWorld {
public:
    SceneWorld() { folder_ = FreshTestFolder("scene-world"); }
    ~SceneWorld() {
        archives_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A picture of one ARGB colour, stored under the content path.
    void AddPicture(const std::string& path, int width, int height, std::uint32_t argb) {
        const std::vector<std::uint32_t> pixels(std::size_t(width) * height, argb);
        const auto file = folder_ / ("picture" + std::to_string(files_.size()) + ".png");
        ASSERT_TRUE(WritePngFile(file, pixels.data(), width, height));
        files_[path] = ArchiveSource::FromFile(Wide(path), file);
    }
    // The scene written by the engine's writer as "scenes\<name>.hm2".
    void AddScene(const std::string& name, Scene& scene) {
        ByteWriter out;
        WriteSceneFile(scene, out);
        AddBytes("scenes\\" + name + ".hm2", out.bytes());
    }
    void AddBytes(const std::string& path, std::vector<std::uint8_t> bytes) {
        files_[path] = ArchiveSource::FromBytes(Wide(path), std::move(bytes));
    }
    // Writes one archive per first folder and opens them through a new archive manager.
    void Open() {
        std::map<std::string, std::vector<ArchiveSource>> byFolder;
        for (const auto& [path, source] : files_)
            byFolder[path.substr(0, path.find('\\'))].push_back(source);
        std::filesystem::create_directories(folder_ / "data");
        for (const auto& [name, sources] : byFolder) {
            ASSERT_EQ(WriteArchive(folder_ / "data" / (name + ".dat"), sources), "");
        }
        archives_ = std::make_unique<ArchiveManager>(folder_);
    }

    RecordingRenderDevice device;
    ScopedGlobal<RenderDevice> deviceGlobal{g_renderDevice, &device};
    GameState state;
    EventQueue queue;

private:
    std::filesystem::path folder_;
    std::map<std::string, ArchiveSource> files_;
    std::unique_ptr<ArchiveManager> archives_;
};
