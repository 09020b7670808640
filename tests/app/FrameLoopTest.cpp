// The frame loop with fake singletons, a scripted message source and a clock the test moves.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/WindowProcedure.h"
#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"

namespace {

// Each singleton's part of every pass, in the order the passes reach them.
struct FakeSingletons final : FramePasses {
    std::vector<std::string> log;
    std::vector<float> dts;
    void Update(float dt) override {
        dts.push_back(dt);
        log.push_back("update");
    }
    void Draw() override { log.push_back("draw"); }
    void ReleaseDeviceResources() override { log.push_back("release"); }
    void RestoreDeviceResources() override { log.push_back("restore"); }
};

// Messages the test queues for given turns; the clock moves 10 ms per turn.
struct ScriptedMessages final : MessageSource {
    std::deque<WindowMessage> queue;
    double* clock = nullptr;
    int waits = 0, lastWaitTimeout = 0;
    bool PollMessage(WindowMessage& message) override {
        *clock += 10;
        if (queue.empty()) return false;
        message = queue.front();
        queue.pop_front();
        return true;
    }
    bool WaitMessage(WindowMessage& message, int timeoutMs) override {
        ++waits;
        lastWaitTimeout = timeoutMs;
        if (timeoutMs >= 0 && queue.empty()) {
            *clock += timeoutMs;  // a timed wait ends when its time is up
            return false;
        }
        *clock += 10;
        if (queue.empty()) {
            g_app.running = false;  // a real wait would block here for ever
            return false;
        }
        message = queue.front();
        queue.pop_front();
        return true;
    }
};

struct NoTargets final : InputTargets {
    bool BoxesActive() override { return false; }
    void BoxMouseDown(int, int) override {}
    void BoxMouseUp(int, int) override {}
    void BoxChar(char16_t) override {}
    bool HasGui() override { return false; }
    void GuiLeftDown(int, int) override {}
    void GuiLeftUp(int, int) override {}
    void GuiRightDown(int, int) override {}
    void GuiKey(int) override {}
    void Deactivated() override {}
    void Activated() override {}
    void Repaint() override {}
};

// Ends the run after a number of frames and lets the test act between frames.
struct Steps final : LoopAutomation {
    int framesLeft;
    std::function<void(int frame)> between;
    int frame = 0;
    explicit Steps(int frames) : framesLeft(frames) {}
    int IdleWaitMilliseconds() const override { return -1; }
    bool PrepareFrame() override { return false; }
    void FrameDrawn(RenderDevice&) override {}
    void FrameDone(bool ran) override {
        if (ran) ++frame;
        if (between) between(frame);
        if (ran && --framesLeft <= 0) RequestQuit();
    }
};

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        g_app = AppGlobals{};
        g_app.active = true;
        g_app.fullscreen = false;
        messages.clock = &clock;
        SetMillisecondClock([this] { return clock; });
    }
    void TearDown() override { SetMillisecondClock({}); }
    void Run(Steps& steps, double framePeriod = 0) {
        FrameLoop loop(
            messages, [this](const WindowMessage& m) { procedure.Handle(m); }, passes, &device,
            &steps);
        loop.SetFramePeriod(framePeriod);
        loop.Run();
    }
    static WindowMessage Activation(bool active) {
        WindowMessage m;
        m.kind = MessageKind::Activate;
        m.flag = active;
        return m;
    }
    // The device's frame-level calls merged into the singletons' log.
    std::vector<std::string> DeviceLog() const {
        std::vector<std::string> log;
        for (const RecordedCall& call : device.calls) {
            if (call.kind == RecordedCallKind::Clear) log.push_back("clear");
            if (call.kind == RecordedCallKind::Present) log.push_back("present");
            if (call.kind == RecordedCallKind::ResetDevice) log.push_back("reset");
        }
        return log;
    }

    double clock = 1000;
    RecordingRenderDevice device;
    ScopedGlobal<RenderDevice> deviceGlobal{g_renderDevice, &device};
    FakeSingletons passes;
    ScriptedMessages messages;
    NoTargets targets;
    WindowProcedure procedure{targets};
};

TEST_F(FrameLoopTest, EachFrameUpdatesThenDrawsThenPresents) {
    Steps steps(2);
    Run(steps);
    EXPECT_EQ(passes.log, (std::vector<std::string>{"update", "draw", "update", "draw"}));
    EXPECT_EQ(DeviceLog(), (std::vector<std::string>{"clear", "present", "clear", "present"}));
    ASSERT_EQ(device.CallsOf(RecordedCallKind::Clear).size(), 2u);
    EXPECT_EQ(device.CallsOf(RecordedCallKind::Clear)[0]->color.ToArgb(), 0x01000000u);
    // Time runs on the clock: 10 ms per turn here.
    ASSERT_EQ(passes.dts.size(), 2u);
    EXPECT_NEAR(passes.dts[0], 0.010f, 1e-4);
    EXPECT_NEAR(passes.dts[1], 0.010f, 1e-4);
}

// With a cap, frames come one a period (polls move the clock 10 ms here, the waits the rest),
// a message that arrives in the wait is handled at once, and without a cap nothing waits.
TEST_F(FrameLoopTest, ACappedLoopWaitsForMessagesBetweenFrames) {
    Steps steps(4);
    std::vector<double> starts;
    steps.between = [&](int frame) {
        starts.push_back(clock);
        if (frame == 2) {
            WindowMessage move;
            move.kind = MessageKind::MouseMove;
            messages.queue = {move};  // handled in its own turn: no frame more
        }
    };
    Run(steps, 50.0);
    ASSERT_EQ(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 50, 10);
    EXPECT_GE(messages.waits, 3);
    EXPECT_GT(messages.lastWaitTimeout, 0);

    messages.waits = 0;
    Steps more(3);
    Run(more);
    EXPECT_EQ(messages.waits, 0) << "no cap: no wait";
}

TEST_F(FrameLoopTest, MessagesAreHandledOneATurnBeforeTheNextFrame) {
    WindowMessage move;
    move.kind = MessageKind::MouseMove;
    move.x = 5;
    messages.queue = {move, move, move};
    Steps steps(1);
    steps.between = [&](int) { EXPECT_TRUE(messages.queue.empty()); };
    Run(steps);
    EXPECT_EQ(passes.log, (std::vector<std::string>{"update", "draw"}));
    // The three messages took three turns, so the first frame's time includes them.
    EXPECT_NEAR(passes.dts[0], 0.040f, 1e-4);
}

TEST_F(FrameLoopTest, InactiveGameWaitsAndRunsNoUpdate) {
    g_app.active = false;
    Steps steps(5);
    Run(steps);
    EXPECT_TRUE(passes.log.empty());
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(messages.waits, 1);
    EXPECT_EQ(messages.lastWaitTimeout, -1) << "a player's game blocks in the wait";
}

TEST_F(FrameLoopTest, AfterReactivationTheFirstDeltaIsAboutZero) {
    Steps steps(3);
    steps.between = [&](int frame) {
        if (frame != 1) return;
        // Away for a minute: nothing updates, then the focus comes back.
        messages.queue = {Activation(false), Activation(true)};
        clock += 60000;
    };
    // The inactive turn waits; give the wait the activation message.
    Run(steps);
    ASSERT_EQ(passes.dts.size(), 3u);
    EXPECT_LT(passes.dts[1], 0.011f);
    EXPECT_GE(passes.dts[1], 0.0f);
}

TEST_F(FrameLoopTest, LostDeviceIsReleasedResetAndRestoredBeforeTheNextDraw) {
    Steps steps(3);
    steps.between = [&](int frame) {
        if (frame == 1) {
            WindowMessage lost;
            lost.kind = MessageKind::DeviceLost;
            messages.queue = {lost};
        }
    };
    Run(steps);
    EXPECT_EQ(passes.log, (std::vector<std::string>{"update", "draw", "update", "release",
                                                    "restore", "draw", "update", "draw"}));
    EXPECT_EQ(DeviceLog(), (std::vector<std::string>{"clear", "present", "reset", "clear",
                                                     "present", "clear", "present"}));
    EXPECT_FALSE(g_app.deviceLost);
}

TEST_F(FrameLoopTest, FailedResetIsTriedAgainEveryFrame) {
    device.resetSucceeds = false;
    device.presentSucceeds = false;  // presentation reports the loss
    Steps steps(3);
    steps.between = [&](int frame) {
        if (frame == 1) device.presentSucceeds = true;
    };
    Run(steps);
    // Frames keep running while the device stays lost; no restore without a reset.
    EXPECT_EQ(passes.log, (std::vector<std::string>{"update", "draw", "update", "release", "draw",
                                                    "update", "release", "draw"}));
    EXPECT_TRUE(g_app.deviceLost);
}

TEST_F(FrameLoopTest, FrameTimeResetMakesTheNextDeltaAboutZero) {
    Steps steps(2);
    steps.between = [&](int frame) {
        if (frame != 1) return;
        clock += 5000;  // a long scene load inside the frame
        ResetFrameClock();
    };
    Run(steps);
    ASSERT_EQ(passes.dts.size(), 2u);
    EXPECT_LT(passes.dts[1], 0.011f);
}

TEST_F(FrameLoopTest, DestroyEndsTheLoop) {
    WindowMessage destroy;
    destroy.kind = MessageKind::Destroy;
    messages.queue = {destroy};
    Steps steps(100);
    Run(steps);
    EXPECT_TRUE(passes.log.empty());
    EXPECT_FALSE(g_app.running);
}

}  // namespace
