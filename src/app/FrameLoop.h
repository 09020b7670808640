#pragma once
// The frame loop: one window message per turn and, when none is waiting, one frame (update,
// device recovery, draw, present). An inactive game waits for messages and runs no frame. The
// loop reaches the singletons only through FramePasses and the window only through its message
// source, so the same loop runs the game and the tests.
#include <functional>

#include "platform/RenderDevice.h"
#include "platform/WindowMessage.h"

// The passes of a frame over the singletons, each call skipped while its singleton is absent.
class FramePasses {
public:
    virtual ~FramePasses() = default;
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual void ReleaseDeviceResources() = 0;
    virtual void RestoreDeviceResources() = 0;
};

// What automation (fixed time step, replays, screenshots, run limits) adds to the loop.
class LoopAutomation {
public:
    virtual ~LoopAutomation() = default;
    // How long an inactive game waits for a message: negative without limit (a player's game).
    virtual int IdleWaitMilliseconds() const = 0;
    // Before each turn that may run a frame: moves a fixed clock on to the next frame's time
    // (once per frame, however many turns the messages take) and posts the input due by then.
    // True when input was posted, so that its messages are handled before the frame.
    virtual bool PrepareFrame() = 0;
    // After the draw pass, before presentation (screenshots).
    virtual void FrameDrawn(RenderDevice& device) = 0;
    // After the turn's frame, or the turn an inactive game spent waiting; may end the run.
    virtual void FrameDone(bool frameRan) = 0;
};

class FrameLoop {
public:
    using WindowProcedure = std::function<void(const WindowMessage&)>;

    FrameLoop(MessageSource& messages, WindowProcedure windowProcedure, FramePasses& passes,
              RenderDevice* device, LoopAutomation* automation = nullptr);

    // Runs while g_app.running.
    void Run();
    // One turn of the loop: one message handled, or one frame (or an idle wait when inactive).
    void Turn();

    // The three steps of a frame, also used by the paint handler and the screenshot at exit.
    void UpdateFrame(float dt);
    void RenderFrame();
    void Present();

    int FramesRun() const { return framesRun_; }

    // At most one frame every `milliseconds` (a renderer that does not wait for the display's
    // retrace would otherwise draw as fast as it can); the loop waits for messages in between,
    // so input is still handled at once. 0: no cap.
    void SetFramePeriod(double milliseconds) { framePeriod_ = milliseconds; }

private:
    void RunFrame();
    // Waits for a message until the next frame is due; true when one came (in `message`).
    bool WaitForNextFrame(WindowMessage& message);

    MessageSource& messages_;
    WindowProcedure windowProcedure_;
    FramePasses& passes_;
    RenderDevice* device_;
    LoopAutomation* automation_;
    int framesRun_ = 0;
    double framePeriod_ = 0;  // milliseconds
    double nextFrameAt_ = 0;  // clock milliseconds
};
