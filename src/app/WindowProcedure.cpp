#include "app/WindowProcedure.h"

#include "platform/AppControl.h"
#include "platform/Singletons.h"

int FilterGameKey(int key) {
    if (key == vk::kDelete) return vk::kBack;
    const bool passes = key == vk::kEscape || key == vk::kReturn || key == vk::kSpace ||
                        key == vk::kBack || (key >= vk::k0 && key <= vk::k0 + 9) ||
                        (key >= vk::kA && key <= vk::kA + 25);
    return passes ? key : 0;
}

void WindowProcedure::Handle(const WindowMessage& message) {
    // Input handlers receive the pointer truncated toward zero.
    const auto x = [] { return static_cast<int>(g_app.mouseX); };
    const auto y = [] { return static_cast<int>(g_app.mouseY); };
    switch (message.kind) {
        case MessageKind::Destroy:
            g_app.running = false;
            break;
        case MessageKind::Paint:
            HandlePaint();
            break;
        case MessageKind::Activate:
            g_app.active = message.flag;
            if (message.flag) {
                targets_.Activated();
                ResetFrameClock();
            } else {
                targets_.Deactivated();
                HandlePaint();  // the inactive window shows its last frame with the pause panel
            }
            break;
        case MessageKind::KeyDown:
            HandleKeyDown(message);
            break;
        case MessageKind::SysKeyDown:
            // Alt+F4 closes the window and Alt+Enter switches between window and full screen;
            // Alt alone and F10 do nothing.
            if (message.key == vk::kF4) g_app.running = false;
            if (message.key == vk::kReturn && !message.repeat) ToggleFullscreen();
            break;
        case MessageKind::Char:
            if (targets_.BoxesActive()) targets_.BoxChar(message.character);
            break;
        case MessageKind::MouseMove:
        case MessageKind::LeftDown:
        case MessageKind::LeftUp:
        case MessageKind::RightDown:
            // Every mouse message carries the pointer's position, so a button press without a
            // motion before it still acts where the pointer is.
            g_app.mouseX = message.x;
            g_app.mouseY = message.y;
            if (message.kind == MessageKind::LeftDown) {
                if (targets_.BoxesActive())
                    targets_.BoxMouseDown(x(), y());
                else
                    targets_.GuiLeftDown(x(), y());
            } else if (message.kind == MessageKind::LeftUp) {
                if (targets_.BoxesActive())
                    targets_.BoxMouseUp(x(), y());
                else
                    targets_.GuiLeftUp(x(), y());
            } else if (message.kind == MessageKind::RightDown) {
                targets_.GuiRightDown(x(), y());
            }
            break;
        case MessageKind::MouseEnter:
            g_app.cursorOutside = false;
            break;
        case MessageKind::MouseLeave:
            // Only a window has an outside; in full screen the pointer never leaves the view.
            if (!g_app.fullscreen) g_app.cursorOutside = true;
            break;
        case MessageKind::DeviceLost:
            g_app.deviceLost = true;
            break;
        case MessageKind::KeyUp:
        case MessageKind::RightUp:
        case MessageKind::MiddleDown:
        case MessageKind::MiddleUp:
            break;
    }
}

void WindowProcedure::HandleKeyDown(const WindowMessage& message) {
    if (message.repeat) return;  // holding a key gives one press
    // The player's own keys, whatever the game shows: full screen and a screenshot.
    if (message.key == vk::kF11) return ToggleFullscreen();
    if (message.key == vk::kF12) return SavePlayerScreenshot();
    if (authorKeys_ && authorKeys_(message.key)) return;
    const int key = FilterGameKey(message.key);
    if (key == 0) return;
    // While a box is open the keyboard reaches it as typed characters instead.
    if (targets_.HasGui() && !targets_.BoxesActive()) targets_.GuiKey(key);
}

void WindowProcedure::HandlePaint() {
    // An active game redraws every frame anyway; in full screen an inactive game shows nothing.
    if (!g_app.active && !g_app.fullscreen && g_renderDevice) targets_.Repaint();
}
