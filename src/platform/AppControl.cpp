/*
 * Passes requests from the game to handlers that the shell installs, and writes the shared g_app
 * for the frame clock and the quit flag. The handlers start empty, and each is tested before the
 * call because calling an empty std::function throws.
 */
#include "platform/AppControl.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"

namespace {
std::function<void()> g_toggleFullscreen;
std::function<void(bool)> g_cursorClip;
std::function<void()> g_playerScreenshot;
}  // namespace

void ResetFrameClock() {
    const float now = static_cast<float>(NowMilliseconds() * 0.001);
    // Both get the same reading, so their difference is exactly zero.
    g_app.currentFrameTime = now;
    g_app.previousFrameTime = now;
}

void RequestQuit() {
    g_app.running = false;
}

void ToggleFullscreen() {
    if (g_toggleFullscreen)
        g_toggleFullscreen();
    else
        g_app.fullscreen = !g_app.fullscreen;
}

void SetToggleFullscreenHandler(std::function<void()> handler) {
    g_toggleFullscreen = std::move(handler);
}

void SavePlayerScreenshot() {
    if (g_playerScreenshot) g_playerScreenshot();
}

void SetPlayerScreenshotHandler(std::function<void()> handler) {
    g_playerScreenshot = std::move(handler);
}

void UpdateCursorClip() {
    if (g_cursorClip) g_cursorClip(g_app.fullscreen);
}

void ReleaseCursorClip() {
    if (g_cursorClip) g_cursorClip(false);
}

void SetCursorClipHandler(std::function<void(bool confine)> handler) {
    g_cursorClip = std::move(handler);
}
