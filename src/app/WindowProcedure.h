#pragma once
// The window procedure: turns each window message into game input and into the shell's reactions
// (activation, paint, close, device loss). What receives the input is behind InputTargets, so
// the rules here hold whichever singletons exist.
#include <functional>

#include "platform/WindowMessage.h"

class InputTargets {
public:
    virtual ~InputTargets() = default;
    // While a box or the pause panel is up, mouse buttons and typed characters go to the boxes.
    virtual bool BoxesActive() = 0;
    virtual void BoxMouseDown(int x, int y) = 0;
    virtual void BoxMouseUp(int x, int y) = 0;
    virtual void BoxChar(char16_t character) = 0;
    virtual bool HasGui() = 0;
    virtual void GuiLeftDown(int x, int y) = 0;
    virtual void GuiLeftUp(int x, int y) = 0;
    virtual void GuiRightDown(int x, int y) = 0;
    virtual void GuiKey(int key) = 0;
    // Losing activation: free the mouse, pause the sounds, show the pause panel at once.
    virtual void Deactivated() = 0;
    // Regaining it: confine the mouse again, resume the sounds with their volumes.
    virtual void Activated() = 0;
    // Draws and presents one frame without advancing time (an inactive window's repaint).
    virtual void Repaint() = 0;
};

class WindowProcedure {
public:
    // Takes a key press before the game does; true when the key was the handler's.
    using KeyHandler = std::function<bool(int virtualKey)>;

    explicit WindowProcedure(InputTargets& targets) : targets_(targets) {}
    void Handle(const WindowMessage& message);
    // The author's keys (the inspector, the reload), whatever the game shows.
    void SetAuthorKeys(KeyHandler handler) { authorKeys_ = std::move(handler); }

private:
    void HandleKeyDown(const WindowMessage& message);
    void HandlePaint();

    InputTargets& targets_;
    KeyHandler authorKeys_;
};

// The virtual key a key press hands on (Delete as Backspace), or 0 for a key the game ignores.
int FilterGameKey(int virtualKey);
