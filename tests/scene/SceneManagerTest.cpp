// The scene switch: loading, activation, leaving, destroying the scene that was left.
#include <gtest/gtest.h>

#include "scene/Object2D.h"
#include "scene/SceneManager.h"
#include "scene/SceneStateJson.h"
#include "scene/Screen.h"
#include "support/SceneCoreSupport.h"
#include "support/SceneWorld.h"

namespace {

// Notes which scene was current when it was destroyed.
struct RecordingScreen : Screen {
    // The log is held by reference, so it must outlive the screen; the destructor still writes to
    // it.
    explicit RecordingScreen(std::vector<std::string>& log) : log_(log) {}
    ~RecordingScreen() override {
        // With no current scene an empty string is logged, so an entry such as hall.hm2 shows that
        // the screen died before g_currentScene was cleared or moved on.
        log_.push_back(g_currentScene ? Utf16ToUtf8(g_currentScene->name) : "");
    }
    std::vector<std::string>& log_;
};

class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"hall", "cellar"}) {
            Scene scene;
            scene.name.assign(Wide(std::string(name) + ".hm2"));
            scene.screenType.assign(Wide(name));
            scene.sceneEvents.Add(u"tag never", u"say no");
            // An empty condition counts as true. Entering hall therefore queues "tag entered_hall
            // 1", whose word1 is entered_hall.
            scene.sceneEvents.Add(u"", Wide(std::string("tag entered_") + name + " 1"));
            scene.sceneEvents.Add(u"", u"say second");  // never queued: only the first true one
            auto* door = scene.objects->CreateObject(kTagObject2D);
            door->name.assign(Wide(std::string("scenes\\") + name + "\\door.png"));
            // SetUp sets no door_open tag, so the condition is false and an activated door is
            // enabled but not shown.
            door->visibilityCondition.assign(u"tag door_open");
            world.AddScene(name, scene);
        }
        world.Open();
        // The creator logs the screen type before it builds the screen, so created lists the
        // screens made, in order. A failed EnterScene adds nothing to it.
        manager.SetScreenCreator([this](Scene& scene) {
            created.push_back(Utf16ToUtf8(scene.screenType));
            return std::make_unique<RecordingScreen>(destroyedWhileCurrent);
        });
    }
    std::size_t QueuedCommands() const { return world.queue.commands().size(); }

    // Members are destroyed in reverse order: manager goes first, while the world and both logs
    // still exist for its scenes and screen.
    SceneWorld world;
    std::vector<std::string> created, destroyedWhileCurrent;  // outlive the manager's screen
    SceneManager manager;
};

TEST_F(SceneSwitch, EnteringAMissingSceneChangesNothing) {
    EXPECT_FALSE(manager.EnterScene(u"nowhere"));
    EXPECT_EQ(g_currentScene, nullptr);
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    Scene* hall = g_currentScene;
    EXPECT_FALSE(manager.EnterScene(u"nowhere"));
    EXPECT_EQ(g_currentScene, hall);
    EXPECT_NE(g_currentScreen, nullptr);
    EXPECT_TRUE((*hall->objects)[0]->enabled);
    EXPECT_EQ(manager.scenes().size(), 1u);
    // The name of hall is already in previousName although hall is still the current scene.
    EXPECT_EQ(manager.previousName.view(), u"hall.hm2");
    EXPECT_EQ(created, std::vector<std::string>{"hall"});
}

TEST_F(SceneSwitch, ActivationEnablesObjectsAndQueuesTheFirstTrueSceneEvent) {
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    ASSERT_NE(g_currentScene, nullptr);
    EXPECT_EQ(g_currentScene->name.view(), u"hall.hm2");
    EXPECT_EQ(g_sceneUnderConstruction, nullptr);
    SceneObject* door = (*g_currentScene->objects)[0];
    EXPECT_TRUE(door->enabled);
    EXPECT_FALSE(door->shown);  // its condition is false
    // Of the three events the first is false and the second true, which ends the search, so one
    // command is queued.
    ASSERT_EQ(QueuedCommands(), 1u);
    EXPECT_EQ(world.queue.commands().front().word1.view(), u"entered_hall");
}

TEST_F(SceneSwitch, TheSceneThatWasLeftIsDestroyed) {
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    // The queued script holds the door of hall as its object. Destroying hall would leave that
    // pointer dangling, so the switch has to make the queue drop it, as the null thisObject below
    // shows.
    world.queue.enqueueScript(u"wait 1", (*g_currentScene->objects)[0]);
    // Scene names match without regard to case, and the .hm2 extension may be left out.
    ASSERT_TRUE(manager.EnterScene(u"CELLAR"));
    ASSERT_EQ(manager.scenes().size(), 1u);
    EXPECT_EQ(manager.scenes().front().get(), g_currentScene);
    EXPECT_EQ(g_currentScene->name.view(), u"cellar.hm2");
    EXPECT_EQ(world.queue.thisObject(), nullptr);
    // The old screen is destroyed while hall is still current, so a screen can rely on its own
    // scene during destruction.
    EXPECT_EQ(destroyedWhileCurrent, std::vector<std::string>{"hall.hm2"});
    EXPECT_EQ(created, (std::vector<std::string>{"hall", "cellar"}));
}

TEST_F(SceneSwitch, EnteringTheCurrentSceneAgainReactivatesWithoutReading) {
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    Scene* hall = g_currentScene;
    SceneObject* door = (*hall->objects)[0];
    door->position.x = 123;  // a read of the file would lose this
    door->Show();            // a script showed it; the refresh hides it again
    // Emptying the queue removes the command of the first activation, so the one counted below
    // comes from the second.
    world.queue.clearQueue();

    ASSERT_TRUE(manager.EnterScene(u"hall.hm2"));
    EXPECT_EQ(g_currentScene, hall);
    EXPECT_EQ((*hall->objects)[0], door);
    EXPECT_EQ(door->position.x, 123);
    EXPECT_TRUE(door->enabled);
    EXPECT_FALSE(door->shown);
    EXPECT_EQ(QueuedCommands(), 1u);
    EXPECT_EQ(manager.scenes().size(), 1u);
    // The scene object is reused but its screen is not: the old one is destroyed with hall still
    // current, and a second is created.
    EXPECT_EQ(created, (std::vector<std::string>{"hall", "hall"}));
    EXPECT_EQ(destroyedWhileCurrent, std::vector<std::string>{"hall.hm2"});
}

TEST_F(SceneSwitch, TheManagerOwnsTheScreenAndDestroysItFirstWhenItGoes) {
    {
        SceneManager owner;
        owner.SetScreenCreator(
            [this](Scene&) { return std::make_unique<RecordingScreen>(destroyedWhileCurrent); });
        ASSERT_TRUE(owner.EnterScene(u"cellar"));
        EXPECT_NE(g_currentScreen, nullptr);
    }
    EXPECT_EQ(g_currentScreen, nullptr);
    EXPECT_EQ(g_currentScene, nullptr);
    // The log holds the scene's name and not an empty string, so the screen went before the scene
    // and before the globals were cleared.
    EXPECT_EQ(destroyedWhileCurrent, std::vector<std::string>{"cellar.hm2"});
}

TEST_F(SceneSwitch, ANamelessSceneIsDestroyedWhenLeft) {
    Scene nameless;
    world.AddScene("blank", nameless);
    world.Open();
    ASSERT_TRUE(manager.EnterScene(u"blank"));
    // The file name does not stand in for a missing scene name. Dropping the scene that was left
    // must therefore work without a name to find it by.
    EXPECT_TRUE(g_currentScene->name.empty());
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    EXPECT_EQ(manager.scenes().size(), 1u);
}

TEST_F(SceneSwitch, LeavingDisablesAndDestroysTheScreen) {
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    // This pointer stays valid after LeaveCurrentScene because leaving disables the objects but
    // keeps the scene loaded.
    SceneObject* door = (*g_currentScene->objects)[0];
    manager.LeaveCurrentScene();
    EXPECT_FALSE(door->enabled);
    EXPECT_EQ(g_currentScene, nullptr);
    EXPECT_EQ(g_currentScreen, nullptr);
    EXPECT_EQ(manager.scenes().size(), 1u);  // still loaded until a switch destroys it
}

TEST_F(SceneSwitch, StateDumpShowsTheCurrentSceneAndItsObjects) {
    EXPECT_TRUE(SceneStateJson()["scene"].is_null());
    ASSERT_TRUE(manager.EnterScene(u"hall"));
    const auto dump = SceneStateJson();
    EXPECT_EQ(dump["scene"]["name"], "hall.hm2");
    EXPECT_EQ(dump["scene"]["screenType"], "hall");
    EXPECT_EQ(dump["scene"]["showInterface"], 1);
    ASSERT_EQ(dump["objects"].size(), 1u);
    const auto& door = dump["objects"][0];
    EXPECT_EQ(door["name"], "scenes\\hall\\door.png");
    // The kind is given in reading order; the record stores the same four characters reversed, as
    // BOD2.
    EXPECT_EQ(door["kind"], "2DOB");
    EXPECT_EQ(door["position"], nlohmann::json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(door["enabled"], true);
    EXPECT_EQ(door["shown"], false);
    EXPECT_EQ(door["opacity"], 255);
}

}  // namespace
