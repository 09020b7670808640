#pragma once
// The fade of the whole screen to and from black between scenes, and the full-view dimming that
// the fade, the pause panel and the menu boxes share. A fade takes one step per update however
// long the frame was, so a slow frame never skips part of it; when it reaches clear or black it
// tells its notify target "fade". A finished fade-out holds the screen black (kind stays
// fade-out) until a fade-in starts.
#include <cstdint>

class EventQueue;
class RenderDevice;

enum class FadeKind : std::int16_t { None = 0, Out = 1, In = 2 };

class ScreenFade {
public:
    static constexpr std::int16_t kScriptStep = 8;
    static constexpr float kScriptInterval = 0.01f;

    // Out fades from clear to black with the step as given; anything else fades from black to
    // clear. Without a target the event queue (g_eventQueue) is told when the fade ends.
    void StartFade(FadeKind kind, EventQueue* target, std::int16_t step, float interval);
    // One step at most per call.
    void UpdateFade(float dt);
    // Black with nothing running: the state the game starts in.
    void HoldBlack();

    FadeKind Kind() const { return kind_; }
    std::int16_t Alpha() const { return alpha_; }
    std::int16_t Step() const { return step_; }
    float StepTimer() const { return stepTimer_; }
    // A fade running or the screen held black.
    bool Active() const { return kind_ != FadeKind::None; }
    // The screen is fully black (held, or a fade-in not yet past its first step).
    bool Black() const { return Active() && alpha_ >= 255; }

    // Black over the whole view with this alpha (0 draws nothing).
    static void DimScreen(RenderDevice& device, std::int16_t alpha);
    // The fade's own overlay, while a fade runs or holds.
    void Draw(RenderDevice& device) const;

private:
    FadeKind kind_ = FadeKind::None;
    std::int16_t alpha_ = 0;
    std::int16_t step_ = 0;
    float stepInterval_ = 0;
    float stepTimer_ = 0;
    EventQueue* target_ = nullptr;  // null: whatever g_eventQueue is when the fade ends
};
