/*
 * Runs the game one turn at a time until g_app.running goes false. A turn either hands one message
 * to the window procedure or, with none at hand, runs a frame when the game is active: update,
 * draw, automation outputs, present. A failed present sets g_app.deviceLost, and the next frame's
 * update tries to reset the device.
 */
#include "app/FrameLoop.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"

namespace {

float ClockSeconds() {
    return static_cast<float>(NowMilliseconds() * 0.001);
}

// The colour the back buffer is cleared to before every frame: black, alpha 1.
constexpr std::uint32_t kClearColour = 0x01000000;

}  // namespace

FrameLoop::FrameLoop(MessageSource& messages, WindowProcedure windowProcedure, FramePasses& passes,
                     RenderDevice* device, LoopAutomation* automation)
    : messages_(messages),
      windowProcedure_(std::move(windowProcedure)),
      passes_(passes),
      device_(device),
      automation_(automation) {}

void FrameLoop::Run() {
    // Without this the first frame's dt would be measured from whatever time was there before.
    g_app.previousFrameTime = ClockSeconds();
    while (g_app.running) Turn();
}

void FrameLoop::Turn() {
    WindowMessage message;
    const bool got = g_app.active
                         ? messages_.PollMessage(message) || WaitForNextFrame(message)
                         : messages_.WaitMessage(
                               message, automation_ ? automation_->IdleWaitMilliseconds() : -1);
    if (got) {
        windowProcedure_(message);
        return;
    }
    // A wait can end with no message and the frame not yet due; at least a millisecond left means
    // another turn.
    if (g_app.active && framePeriod_ > 0 && NowMilliseconds() + 1 <= nextFrameAt_) return;
    // Input was just posted: leave, so that the next turns can deliver it before the frame it
    // belongs to.
    if (automation_ && automation_->PrepareFrame()) return;
    const bool active = g_app.active;
    if (active) RunFrame();
    if (automation_) automation_->FrameDone(active);
}

bool FrameLoop::WaitForNextFrame(WindowMessage& message) {
    if (framePeriod_ <= 0) return false;
    const double wait = nextFrameAt_ - NowMilliseconds();
    // A wait shorter than the clock's millisecond would be none at all: the frame runs.
    if (wait < 1) return false;
    return messages_.WaitMessage(message, static_cast<int>(wait));
}

void FrameLoop::RunFrame() {
    if (framePeriod_ > 0) {
        // A frame more than a period late starts the beat again rather than rushing the next.
        const double now = NowMilliseconds();
        // With a period of 16 and a beat at 1000, a frame at 1005 sets 1016, and one at 1040 sets
        // 1056.
        nextFrameAt_ = (now - nextFrameAt_ > framePeriod_ ? now : nextFrameAt_) + framePeriod_;
    }
    g_app.currentFrameTime = ClockSeconds();
    UpdateFrame(g_app.currentFrameTime - g_app.previousFrameTime);
    g_app.previousFrameTime = g_app.currentFrameTime;
    RenderFrame();
    if (automation_ && device_) automation_->FrameDrawn(*device_);
    Present();
    ++framesRun_;
}

void FrameLoop::UpdateFrame(float dt) {
    passes_.Update(dt);
    if (g_app.deviceLost && device_) {
        // Resources go before the reset and return only after it succeeds; on failure deviceLost
        // stays set, so the release runs again next frame.
        passes_.ReleaseDeviceResources();
        if (device_->ResetDevice()) {
            passes_.RestoreDeviceResources();
            g_app.deviceLost = false;
        } else {
            Trace(u"Device Reset Failed");
        }
    }
}

void FrameLoop::RenderFrame() {
    if (!device_) return;
    device_->Clear(Color::FromArgb(kClearColour));
    passes_.Draw();
}

void FrameLoop::Present() {
    if (device_ && !device_->Present()) g_app.deviceLost = true;
}
