// Every scene of the demo game, entered in the game itself (headless, fixed step) and left to
// settle (the fade in, the particle systems' warm-up, the music started), then some steady
// frames of update, draw and present: none of them takes anything from the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameShell.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "support/CountingNew.h"
#include "support/FreshFolder.h"

namespace fs = std::filesystem;

namespace {

// The scenes of the demo, by the names of their sources.
std::vector<std::string> DemoScenes() {
    std::vector<std::string> scenes;
    for (const auto& entry :
         fs::directory_iterator(fs::path(KELDMOOR_SOURCE_DIR) / "content/demo/scenes"))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

class SceneFrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path folder = FreshTestFolder("scene-frames");
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        LaunchOptions options;
        options.dataFolder = fs::path(KELDMOOR_BINARY_DIR) / "demo";
        options.headless = true;
        options.fixedDt = kDt;
        options.seed = 7;
        options.frames = 1;
        ApplyLaunchOptions(options);
        shell = std::make_unique<GameShell>(options, std::vector<ReplayEvent>{});
        ASSERT_TRUE(shell->Start());
        shell->RunLoop();
    }
    void TearDown() override {
        if (shell) shell->Finish();
    }

    void Frame() {
        shell->Loop()->UpdateFrame(kDt);
        shell->Loop()->RenderFrame();
        shell->Loop()->Present();
    }

    static constexpr float kDt = 0.02f;
    std::unique_ptr<GameShell> shell;
};

// A frame is steady when the event queue is idle before and after it and the scene stays: no
// script command (a fade, a picture or scene change) starts or runs in it.
TEST_F(SceneFrameAllocationTest, SteadyFramesOfEveryDemoSceneAllocateNothing) {
    const std::vector<std::string> scenes = DemoScenes();
    ASSERT_GE(scenes.size(), 10u);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        g_gameState->setTag(u"current_node", 1);
        ASSERT_TRUE(g_sceneManager->EnterScene(Wide(name)));
        const Scene* scene = g_currentScene;
        // The entry script's wait and fade, the particles' first waves, the music's start.
        for (int i = 0; i < 150; ++i) Frame();
        int steady = 0;
        long allocations = 0;
        for (int i = 0; i < 200 && steady < 60 && g_currentScene == scene; ++i) {
            const bool idleBefore = !g_eventQueue->isBusy();
            g_allocations = 0;
            g_counting = true;
            Frame();
            g_counting = false;
            if (idleBefore && !g_eventQueue->isBusy() && g_currentScene == scene) {
                ++steady;
                allocations += g_allocations;
            }
        }
        EXPECT_GE(steady, 30) << name << ": too few steady frames to judge";
        EXPECT_EQ(allocations, 0) << name << ": allocations in " << steady << " steady frames";
    }
}

}  // namespace
