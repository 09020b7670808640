// A steady frame of a scene of hidden items, alone and under a hidden-object level with its
// full list, a fading line and the hint sparkle, takes nothing from the heap.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ScopedGlobal.h"
#include "screens/HiddenObjectLevel.h"
#include "support/CountingNew.h"
#include "support/ScreenWorld.h"
#include "support/SilentDevice.h"

namespace {

class LevelAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 30; ++i) world.AddItemPicture("p" + std::to_string(i));
        world.files.AddPicture("scenes\\particles\\magic02.tga", 16, 16, 0x80FFFFFF);
        world.files.Open();
        silentGlobal.emplace(g_renderDevice, &silent);
        world.LoadFonts(&silent);
        for (int i = 0; i < 30; ++i)
            world.AddItem({"p" + std::to_string(i), "item number " + std::to_string(i),
                           float(200 + 30 * (i % 10)), float(100 + 30 * (i / 10))});
    }

    // Allocations of `frames` frames after two that may make what later frames reuse.
    template <typename Frame>
    long AllocationsOf(Frame frame, int frames = 30) {
        frame();
        frame();
        g_allocations = 0;
        g_counting = true;
        for (int i = 0; i < frames; ++i) frame();
        g_counting = false;
        return g_allocations;
    }

    SilentDevice silent;  // outlives the world, whose objects hold textures on it
    ScreenWorld world;
    std::optional<ScopedGlobal<RenderDevice>> silentGlobal;
};

TEST_F(LevelAllocationTest, SteadyFramesOfASceneAndOfALevelAllocateNothing) {
    Scene& scene = world.scene;
    const long drawsBefore = silent.draws;
    EXPECT_EQ(AllocationsOf([&] {
                  scene.Update(0.016f);
                  scene.Draw();
              }),
              0)
        << "the scene alone";
    EXPECT_GE(silent.draws - drawsBefore, 30 * 30) << "the frames drew the items";

    HiddenObjectLevel level;
    level.SetUpLevel(u"hall", 12, 0);
    ASSERT_EQ(level.lines.size(), 12u);
    // One line found and fading, the hint sparkle over the first item of another.
    ListLine& found = *level.lines[0];
    for (int i = 0; i < found.count; ++i) {
        HiddenItem& item = *found.items[std::size_t(i)];
        level.OnLeftDown(int(item.position.x) + 10, int(item.position.y) + 10);
    }
    level.hintTarget = &level.lines[1]->First();
    level.Action(u"hint", u"", u"");
    ASSERT_NE(level.hintSparkle, nullptr);
    const auto frame = [&] {
        scene.Update(0.005f);
        level.Update(0.005f);
        scene.Draw();
        level.Draw();
    };
    EXPECT_EQ(AllocationsOf(frame), 0) << "the scene under the level";
    EXPECT_TRUE(found.done) << "a line faded during the frames";
}

}  // namespace
