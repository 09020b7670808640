// The verbs that name scenes and objects: scene, show, hide, fade and fadea on objects, update,
// and the condition term "scene".
#include <gtest/gtest.h>

#include "app/commands/EventCommands.h"
#include "scene/SceneManager.h"
#include "script/ScriptQueries.h"
#include "support/SceneWorld.h"

namespace {

class SceneCommands : public ::testing::Test {
protected:
    // Both scenes get the same objects, so the indexes hold in either: 0 and 1 are the lamps, 2 is
    // the door. The door alone has a condition, so it starts hidden until the tag is set.
    void SetUp() override {
        for (const char* name : {"hall", "node3_map"}) {
            Scene scene;
            scene.name.assign(Wide(std::string(name) + ".hm2"));
            for (const char* object : {"lamp", "lamp", "door"}) {
                auto* o = scene.objects->CreateObject(kTagObject2D);
                o->name.assign(Wide(std::string("scenes\\") + name + "\\" + object + ".png"));
                o->visibilityCondition.assign(std::string(object) == "door" ? u"tag door" : u"");
            }
            world.AddScene(name, scene);
        }
        world.Open();
        RegisterEventCommands(world.queue);
    }
    void TearDown() override { SetScriptQueries(nullptr); }

    // Queues the script and runs the queue until it is idle (or a command waits).
    void Run(WStringView script) {
        world.queue.enqueueScript(script, thisObject);
        for (int i = 0; i < 20 && world.queue.isBusy(); ++i) world.queue.updateQueue(0);
    }
    // Needs a current scene, so a test must run a scene command first.
    SceneObject* Object(int index) { return (*g_currentScene->objects)[std::size_t(index)]; }

    SceneWorld world;
    SceneManager manager;
    SceneObject* thisObject = nullptr;
};

TEST_F(SceneCommands, SceneEntersTheChosenScene) {
    Run(u"scene hall");
    ASSERT_NE(g_currentScene, nullptr);
    EXPECT_EQ(g_currentScene->name.view(), u"hall.hm2");
    // The condition ignores case and takes the name without its ending.
    EXPECT_TRUE(EventQueue::evaluateCondition(u"scene HALL"));
    EXPECT_FALSE(EventQueue::evaluateCondition(u"scene cellar"));

    // With current_node at 3, the short name "map" leads to node3_map. A name that fits no scene
    // leaves the current one in place.
    world.state.setTag(u"current_node", 3);
    Run(u"scene map");
    EXPECT_EQ(g_currentScene->name.view(), u"node3_map.hm2");
    Scene* map = g_currentScene;
    Run(u"scene nowhere");
    EXPECT_EQ(g_currentScene, map);
}

TEST_F(SceneCommands, ShowAndHideTheNthMatchOrTheThisObject) {
    Run(u"scene hall");
    // The number counts matches from 1, so "lamp 2" is the object at index 1. Without a number the
    // first match is meant.
    Run(u"hide lamp 2");
    EXPECT_TRUE(Object(0)->shown);
    EXPECT_FALSE(Object(1)->shown);
    Run(u"hide lamp");
    EXPECT_FALSE(Object(0)->shown);
    Run(u"show lamp 2, hide nothing, show nothing 3");
    EXPECT_TRUE(Object(1)->shown);

    Run(u"hide this");  // no this object: nothing happens
    EXPECT_TRUE(Object(1)->shown);
    thisObject = Object(1);
    Run(u"hide this");
    EXPECT_FALSE(Object(1)->shown);
}

TEST_F(SceneCommands, UpdateRefreshesVisibility) {
    Run(u"scene hall");
    EXPECT_FALSE(Object(2)->shown);
    // Setting the tag does not touch the object. Its condition is looked at again when the update
    // command runs.
    world.state.setTag(u"door", 1);
    EXPECT_FALSE(Object(2)->shown);
    Run(u"update");
    EXPECT_TRUE(Object(2)->shown);
}

// The object's own updates end the wait: the loop drives the door through 32 fade steps without
// updating the queue, and the running command is finished all the same.
TEST_F(SceneCommands, FadeWaitsForTheObjectAndFadeaDoesNot) {
    Run(u"scene hall");
    Run(u"fade out door");
    SceneObject* door = Object(2);
    EXPECT_EQ(door->fadeState, kFadeOut);
    EXPECT_TRUE(world.queue.isCommandRunning());
    for (int i = 0; i < 32; ++i) door->Update(SceneObject::kFadeStepSeconds);
    EXPECT_FALSE(door->shown);
    EXPECT_FALSE(world.queue.isCommandRunning());

    Run(u"fadea in lamp");
    SceneObject* lamp = Object(0);
    EXPECT_EQ(lamp->fadeState, kFadeIn);
    // A fade in begins from zero opacity. As fadea does not wait, the queue is idle at once and
    // the lamp has nobody to notify.
    EXPECT_EQ(lamp->opacity, 0);
    EXPECT_FALSE(world.queue.isBusy());
    EXPECT_EQ(lamp->notifyTarget, nullptr);

    Run(u"fade out nothing");  // no such object: at once
    EXPECT_FALSE(world.queue.isBusy());
}

}  // namespace
