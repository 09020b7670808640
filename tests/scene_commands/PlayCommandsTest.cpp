// The verbs play and playa: they start 2D animations; play waits for the animation's notice.
#include <gtest/gtest.h>

#include "app/commands/EventCommands.h"
#include "scene/Animation2D.h"
#include "scene/SceneManager.h"
#include "script/ScriptQueries.h"
#include "support/SceneWorld.h"

namespace {

class PlayCommands : public ::testing::Test {
protected:
    // The three clock pictures differ in the number in their names, and the animation is named
    // after the first. The check at the end proves that all three were found, which the timing in
    // the tests relies on.
    void SetUp() override {
        for (int frame = 0; frame < 3; ++frame) {
            world.AddPicture("scenes\\hall\\clock0" + std::to_string(frame) + ".png", 8, 8,
                             0xFF000000u + frame);
        }
        world.AddPicture("scenes\\hall\\door.png", 8, 8, 0xFF808080);
        Scene scene;
        scene.name.assign(u"hall.hm2");
        // The order of creation gives the indexes used later: door is 0 and clock is 1.
        scene.objects->CreateObject(kTagObject2D)->name.assign(u"scenes\\hall\\door.png");
        scene.objects->CreateObject(kTagAnimation2D)->name.assign(u"scenes\\hall\\clock00.png");
        world.AddScene("hall", scene);
        world.Open();
        RegisterEventCommands(world.queue);
        Run(u"scene hall");
        clock = static_cast<Animation2D*>((*g_currentScene->objects)[1]);
        ASSERT_EQ(clock->sequencer.frameCount, 3);
    }
    void TearDown() override { SetScriptQueries(nullptr); }

    void Run(WStringView script, SceneObject* thisObject = nullptr) {
        world.queue.enqueueScript(script, thisObject);
        // No time passes in these updates, and the limit of 20 lets the loop end when a command
        // such as play goes on waiting.
        for (int i = 0; i < 20 && world.queue.isBusy(); ++i) world.queue.updateQueue(0);
    }
    // Frames of the scene and the queue, at the animation's 10 frames a second.
    void Frames(int n) {
        // The scene goes first, so a notice sent by an animation that ends can be taken up by the
        // queue in the same frame.
        for (int i = 0; i < n; ++i) {
            g_currentScene->Update(0.1f);
            world.queue.updateQueue(0.1f);
        }
    }

    SceneWorld world;
    SceneManager manager;
    Animation2D* clock = nullptr;
};

// At a tenth of a second per frame, three pictures are not over after two frames, so the tag still
// reads -1, its value when unset. After five frames the animation has stopped and the next command
// has run.
TEST_F(PlayCommands, PlayWaitsUntilTheAnimationHasFinished) {
    Run(u"play CLOCK, tag after 1");
    EXPECT_TRUE(clock->sequencer.IsPlaying());
    EXPECT_EQ(clock->notifyTarget, &world.queue);
    Frames(2);
    EXPECT_EQ(world.state.getTag(u"after"), -1);
    Frames(3);
    EXPECT_FALSE(clock->sequencer.IsPlaying());
    EXPECT_EQ(world.state.getTag(u"after"), 1);
}

TEST_F(PlayCommands, PlayaStartsTheAnimationAndGoesOnAtOnce) {
    Run(u"playa clock, tag after 1");
    EXPECT_TRUE(clock->sequencer.IsPlaying());
    EXPECT_EQ(world.state.getTag(u"after"), 1);
    EXPECT_EQ(clock->notifyTarget, &world.queue);  // it still tells the queue when it ends
}

TEST_F(PlayCommands, PlayOnAnythingButAnAnimationCompletesAtOnce) {
    SceneObject* door = (*g_currentScene->objects)[0];
    for (const char16_t* script : {u"play door", u"play nothing", u"play"}) {
        // The cast to a view compares the text; comparing the bare pointers would not. The door
        // goes along as the this object only for the script without a name.
        Run(script, script == std::u16string_view(u"play") ? door : nullptr);
        EXPECT_FALSE(world.queue.isBusy()) << Utf16ToUtf8(script);
    }
    EXPECT_FALSE(clock->sequencer.IsPlaying());
    Run(u"play", clock);  // the this object, when it is an animation
    EXPECT_TRUE(clock->sequencer.IsPlaying());
    // The same bare verb now waits, since its this object is an animation.
    EXPECT_TRUE(world.queue.isCommandRunning());
}

}  // namespace
