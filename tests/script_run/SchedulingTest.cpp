#include <gtest/gtest.h>

#include "app/commands/StateVerbs.h"
#include "platform/Trace.h"
#include "support/ScriptTestSupport.h"

namespace {

// The verbs the tests run: the queue's own state verbs, "fade", "sound" and "buttonbox" that
// wait for their notice, "scene" that completes at once, and "clear" that clears the queue from
// inside its own run.
std::vector<std::string>* g_started = nullptr;

VerbEnd Record(const EventCommand& command, VerbEnd end) {
    if (g_started) g_started->push_back(Describe(command));
    return end;
}
VerbEnd Slow(EventQueue&, const EventCommand& c) {
    return Record(c, VerbEnd::Waits);
}
VerbEnd Instant(EventQueue&, const EventCommand& c) {
    return Record(c, VerbEnd::AtOnce);
}
VerbEnd ClearFromInside(EventQueue& queue, const EventCommand& c) {
    Record(c, VerbEnd::AtOnce);
    queue.clearQueue();
    return VerbEnd::AtOnce;
}
// Completes itself before returning, as a verb may.
VerbEnd SelfDone(EventQueue& queue, const EventCommand& c) {
    Record(c, VerbEnd::Waits);
    queue.commandDone(c.verb);
    return VerbEnd::Waits;
}
// Completes itself (a fade follows), then clears the queue and queues a new script, as a click
// handled inside a command would.
VerbEnd SelfDoneThenRequeue(EventQueue& queue, const EventCommand& c) {
    SelfDone(queue, c);
    queue.clearQueue();
    queue.enqueueScript(u"show new", nullptr);
    return VerbEnd::Waits;
}

class Scheduling : public ScriptFixture {
protected:
    Scheduling() {
        g_started = &started;
        RegisterStateVerbs(queue.verbs());
        for (const char16_t* verb : {u"fade", u"sound", u"buttonbox"})
            queue.verbs().set(verb, Slow);
        queue.verbs().set(u"scene", Instant);
        queue.verbs().set(u"show", Instant);
        queue.verbs().set(u"clear", ClearFromInside);
        queue.verbs().set(u"self", SelfDone);
        queue.verbs().set(u"requeue", SelfDoneThenRequeue);
    }
    ~Scheduling() override { g_started = nullptr; }

    std::string running() const {
        return queue.currentCommand() ? Describe(*queue.currentCommand()) : "";
    }

    std::vector<std::string> started;
};

TEST_F(Scheduling, CommandsThatCompleteAtOnceTakeOneFrameEach) {
    queue.enqueueScript(u"tag a, shwo x, tag b", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_EQ(state.getTag(u"a"), 0);
    EXPECT_EQ(Describe(queue), (std::vector<std::string>{"shwo|x", "tag|b"}));
    queue.updateQueue(0.01f);  // the misspelt verb completes at once
    EXPECT_EQ(Describe(queue), (std::vector<std::string>{"tag|b"}));
    EXPECT_EQ(state.getTag(u"b"), -1);
    queue.updateQueue(0.01f);
    EXPECT_EQ(state.getTag(u"b"), 0);
    EXPECT_FALSE(queue.isBusy());
    EXPECT_EQ(queue.lastFinishedVerb(), u"tag");
}

TEST_F(Scheduling, AFollowingFadeStartsInTheSameCall) {
    queue.enqueueScript(u"scene map, fade in, show x", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_EQ(started, (std::vector<std::string>{"scene|map", "fade|in"}));
    EXPECT_EQ(running(), "fade|in");
    // A notice from the fade: the next head is not a fade, so it waits for the next frame.
    queue.commandDone(u"FADE");
    EXPECT_FALSE(queue.isCommandRunning());
    queue.updateQueue(0.01f);
    EXPECT_EQ(started.back(), "show|x");
}

TEST_F(Scheduling, OnlyAnExactFadeStartsEarly) {
    queue.enqueueScript(u"scene map, fadea in", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_EQ(started, (std::vector<std::string>{"scene|map"}));
    queue.clearQueue();
    queue.enqueueScript(u"fade out, fade in", nullptr);
    queue.updateQueue(0.01f);
    queue.commandDone(u"fade");  // the notice itself starts the second fade
    EXPECT_EQ(running(), "fade|in");
}

TEST_F(Scheduling, NoticesThatMatchNothingAreDropped) {
    queue.commandDone(u"fade");  // idle
    EXPECT_FALSE(queue.isBusy());
    queue.enqueueScript(u"wait 1, sound x", nullptr);
    queue.commandDone(u"wait");  // pending, not running
    EXPECT_EQ(queue.commands().size(), 2u);
    queue.updateQueue(0.01f);
    queue.commandDone(u"sound");  // during the wait
    EXPECT_EQ(running(), "wait|1");
    queue.updateQueue(0.5f);
    EXPECT_EQ(running(), "wait|1");
    queue.updateQueue(0.5f);  // the wait ends on its timer
    EXPECT_FALSE(queue.isCommandRunning());
    EXPECT_EQ(queue.waitTimer(), 0);
    queue.updateQueue(0.01f);
    EXPECT_EQ(running(), "sound|x");
}

TEST_F(Scheduling, WaitTimes) {
    const struct {
        const char16_t* script;
        float secondsUntilDone;  // 0: completes at once
    } cases[] = {{u"wait .5", 0.5f},
                 {u"wait 1.5", 1.5f},
                 {u"wait 0", 0},
                 {u"wait -2", 0},
                 {u"wait", 0},
                 {u"wait x", 0},
                 {u"wait 2abc", 2.0f},
                 // Only decimal digits and one fraction are read: no exponent, hex or infinity.
                 {u"wait 1e2", 1.0f},
                 {u"wait 0x10", 0},
                 {u"wait inf", 0},
                 {u"wait nan", 0},
                 {u"wait +1.25", 1.25f}};
    for (const auto& c : cases) {
        queue.clearQueue();
        queue.enqueueScript(c.script, nullptr);
        queue.updateQueue(0.0f);
        if (c.secondsUntilDone == 0) {
            EXPECT_FALSE(queue.isBusy()) << Utf16ToUtf8(c.script);
            continue;
        }
        queue.updateQueue(c.secondsUntilDone - 0.05f);
        EXPECT_TRUE(queue.isCommandRunning()) << Utf16ToUtf8(c.script);
        queue.updateQueue(0.1f);
        EXPECT_FALSE(queue.isBusy()) << Utf16ToUtf8(c.script);
    }
}

TEST_F(Scheduling, UnlockFreesInputForTheNextCommandOnly) {
    queue.enqueueScript(u"unlock, wait 2, wait 2", nullptr);
    EXPECT_FALSE(queue.isInputBlocked());  // pending but not locked yet
    queue.updateQueue(0.01f);              // unlock runs
    queue.updateQueue(0.01f);              // the first wait starts
    EXPECT_EQ(running(), "wait|2");
    EXPECT_FALSE(queue.isInputBlocked());
    EXPECT_TRUE(queue.isRunningUnlocked());
    queue.updateQueue(2.0f);
    queue.updateQueue(0.01f);  // the second wait starts
    EXPECT_EQ(running(), "wait|2");
    EXPECT_TRUE(queue.isInputBlocked());
    EXPECT_FALSE(queue.isRunningUnlocked());
}

TEST_F(Scheduling, StartingACommandLocksAndAnEmptyQueueUnlocks) {
    queue.enqueueScript(u"sound x, lock, show y", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_TRUE(queue.isInputBlocked());
    queue.commandDone(u"sound");
    EXPECT_TRUE(queue.isLocked());  // the queue still holds commands
    queue.updateQueue(0.01f);
    queue.updateQueue(0.01f);
    EXPECT_FALSE(queue.isBusy());
    EXPECT_FALSE(queue.isLocked());
}

TEST_F(Scheduling, IsBusyTurnsFalseWithinTheLastNotice) {
    queue.enqueueScript(u"buttonbox 9 level_done", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_TRUE(queue.isBusy());
    EXPECT_TRUE(queue.isInputBlocked());
    queue.commandDone(u"buttonbox");
    EXPECT_FALSE(queue.isBusy());
    EXPECT_FALSE(queue.isInputBlocked());
}

TEST_F(Scheduling, ClearQueueReturnsToIdleFromAnyState) {
    auto* object = reinterpret_cast<SceneObject*>(&state);
    const auto expectIdle = [&](const char* when) {
        EXPECT_FALSE(queue.isBusy()) << when;
        EXPECT_FALSE(queue.isCommandRunning()) << when;
        EXPECT_FALSE(queue.isLocked()) << when;
        EXPECT_EQ(queue.currentCommand(), nullptr) << when;
        EXPECT_EQ(queue.waitTimer(), 0) << when;
        EXPECT_TRUE(queue.commands().empty()) << when;
    };
    queue.clearQueue();
    expectIdle("idle");

    queue.enqueueScript(u"show a, show b", object);
    queue.clearQueue();
    expectIdle("pending");

    queue.enqueueScript(u"show a, wait 3, show b", object);
    queue.updateQueue(0.01f);
    queue.updateQueue(0.01f);
    EXPECT_GT(queue.waitTimer(), 0);
    queue.clearQueue();
    expectIdle("running a wait");
    // The last finished verb and the this object are kept.
    EXPECT_EQ(queue.lastFinishedVerb(), u"show");
    EXPECT_EQ(queue.thisObject(), object);

    queue.enqueueScript(u"clear, show b", object);
    queue.updateQueue(0.01f);
    expectIdle("cleared by the running command");
    EXPECT_EQ(started.back(), "clear");

    // The fade that its own notice started at once is cleared too; the new script waits.
    started.clear();
    queue.enqueueScript(u"requeue, fade in", object);
    queue.updateQueue(0.01f);
    EXPECT_EQ(started, (std::vector<std::string>{"requeue", "fade|in"}));
    EXPECT_FALSE(queue.isCommandRunning());
    EXPECT_EQ(Describe(queue), (std::vector<std::string>{"show|new"}));
}

TEST_F(Scheduling, ASceneSwitchForgetsTheThisObject) {
    auto* object = reinterpret_cast<SceneObject*>(&state);
    queue.enqueueScript(u"show a, scene b, show c", object);
    queue.updateQueue(0.01f);
    EXPECT_EQ(queue.thisObject(), object);
    queue.updateQueue(0.01f);
    EXPECT_EQ(queue.thisObject(), nullptr);
}

TEST_F(Scheduling, VerbsMayCompleteThemselvesAndFadesMayChainWithoutEnd) {
    queue.enqueueScript(u"self, show x", nullptr);
    queue.updateQueue(0.01f);
    EXPECT_FALSE(queue.isCommandRunning());
    EXPECT_EQ(queue.commands().size(), 1u);

    // Fades that complete at once start one another inside one call, however many there are.
    queue.clearQueue();
    queue.verbs().set(u"fade", Instant);
    queue.enqueueCommand(u"scene", u"map");
    for (int i = 0; i < 100000; ++i) queue.enqueueCommand(u"fade", u"in");
    queue.enqueueCommand(u"show", u"x");
    queue.updateQueue(0.01f);
    EXPECT_EQ(Describe(queue), (std::vector<std::string>{"show|x"}));
    EXPECT_FALSE(queue.isCommandRunning());
}

TEST_F(Scheduling, TracesStartsAndNotices) {
    std::vector<std::string> lines;
    queue.enqueueScript(u"sound click1 loop", nullptr);
    SetTraceSink([&](WStringView line) { lines.push_back(Utf16ToUtf8(line)); });
    queue.commandDone(u"sound");  // nothing runs: not traced
    queue.updateQueue(0.01f);
    queue.commandDone(u"fade");
    queue.commandDone(u"sound");
    SetTraceSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"SpawnNextEvent: sound click1 loop  ",
                                               "event done: fade current event: sound",
                                               "event done: sound current event: sound"}));
}

}  // namespace
