// The verbs as the application registers them: every verb of the language is there and, with
// nothing to act on, completes as it should; the verbs and the condition term that ask the
// current screen; play and playa naming the queue as the animation's notify target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/EventCommands.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "script/ScriptQueries.h"

namespace {

// A screen that records the actions it is handed and answers yes to one word.
class RecordingScreen : public Screen {
public:
    void Action(WStringView word1, WStringView word2, WStringView word3) override {
        actions.push_back(Utf16ToUtf8(word1) + "|" + Utf16ToUtf8(word2) + "|" + Utf16ToUtf8(word3));
    }
    bool TestAction(WStringView word) override { return word == u"solve"; }
    std::vector<std::string> actions;
};

class AppVerbs : public ::testing::Test {
protected:
    AppVerbs() { RegisterEventCommands(queue); }
    ~AppVerbs() override {
        SetScriptQueries(nullptr);
        g_app.running = true;
    }

    GameState state;
    EventQueue queue;
};

TEST_F(AppVerbs, EveryVerbIsThereAndCompletesAtOnceWhenThereIsNothingToActOn) {
    // No scene, screen, box manager, sidebar, screen fade or sound manager exists here: every verb
    // but "wait" completes within the frame that starts it.
    const struct {
        const char16_t* command;
        bool waits;
    } cases[] = {
        {u"action a b c", false},
        {u"buttonbox 9 level_done", false},
        {u"cluebox gem6 noadd", false},
        {u"storybox intro", false},
        {u"letterbox doc1", false},
        {u"fade out", false},
        {u"fade in x", false},
        {u"fadea out", false},
        {u"gem 3", false},
        {u"hide this", false},
        {u"killbox", false},
        {u"lock", false},
        {u"musica theme", false},
        {u"node", false},
        {u"play", false},
        {u"playa x", false},
        {u"quit", false},
        {u"removetag t", false},
        {u"removestate s", false},
        {u"scene map", false},
        {u"show x 2", false},
        {u"sound click1", false},
        {u"sounda click1", false},
        {u"state s v", false},
        {u"stop click1", false},
        {u"tag t 1", false},
        {u"unlock", false},
        {u"update", false},
        {u"updatemusic", false},
        {u"use this", false},
        {u"wait 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.command));
        queue.clearQueue();
        queue.enqueueScript(c.command, nullptr);
        const EventCommand& command = queue.commands().front();
        EXPECT_NE(queue.verbs().find(command.verb), nullptr);
        queue.updateQueue(0.01f);
        EXPECT_EQ(queue.isCommandRunning(), c.waits);
        EXPECT_EQ(queue.isBusy(), c.waits);
    }
    EXPECT_FALSE(g_app.running);  // quit asked the frame loop to end
}

TEST_F(AppVerbs, ActionAndTheActionTermAskTheCurrentScreen) {
    EXPECT_FALSE(EventQueue::evaluateCondition(u"action solve"));  // no screen
    RecordingScreen screen;
    const ScopedGlobal<Screen> current(g_currentScreen, &screen);
    queue.enqueueScript(
        u"action solve node3, action, (action solve), tag yes, (action skip), tag no", nullptr);
    for (int frame = 0; frame < 10; ++frame) queue.updateQueue(0.01f);
    EXPECT_EQ(screen.actions, (std::vector<std::string>{"solve|node3|", "||"}));
    EXPECT_EQ(state.getTag(u"yes"), 0);
    EXPECT_EQ(state.getTag(u"no"), -1);
}

TEST_F(AppVerbs, PlayAndPlayaMakeTheQueueTheAnimationsNotifyTarget) {
    Scene scene;
    SceneObject* flame = scene.objects->CreateObject(kTagAnimation2D);
    flame->name.assign(u"scenes\\hall\\flame05.png");
    SceneObject* lamp = scene.objects->CreateObject(kTagObject2D);
    lamp->name.assign(u"scenes\\hall\\flame_lamp.png");
    const ScopedGlobal<Scene> current(g_currentScene, &scene);

    queue.enqueueScript(u"playa flame", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_FALSE(queue.isBusy());  // playa does not wait
    EXPECT_EQ(flame->notifyTarget, &queue);

    flame->notifyTarget = nullptr;
    queue.enqueueScript(u"play flame", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_TRUE(queue.isCommandRunning());  // play waits for "play"
    EXPECT_EQ(flame->notifyTarget, &queue);
    queue.commandDone(u"play");

    // The first match is a picture, not an animation: nothing starts and nothing waits.
    queue.enqueueScript(u"play lamp", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_FALSE(queue.isBusy());
    EXPECT_EQ(lamp->notifyTarget, nullptr);
}

}  // namespace
