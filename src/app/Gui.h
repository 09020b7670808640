#pragma once
// The Gui decides who receives each click and key: a scene object's event script, the object's
// own click, or the current screen. Every frame it finds the clickable object under the pointer,
// moves and blinks the game cursor and advances the screen fade; it draws the cursor and the
// fade last. What it offers the layers below (texts, fonts, fade, cursor, the input test) lives
// in its GuiServices, reachable there through g_guiServices.
#include <functional>

#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"

class SceneObject;

class Gui {
public:
    static constexpr int kInGameMenuBox = 6;

    // Loads the interface texts and the fonts (with a device), clears the fade and the hover
    // object, and makes the two cursor pictures; sets g_gui and g_guiServices.
    Gui();
    virtual ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // Input from the window procedure, at the pointer truncated to whole view pixels.
    void OnLeftDown(int x, int y);
    void OnLeftUp(int x, int y);
    void OnRightDown(int x, int y);
    void OnKey(int key);
    // No fade runs or holds the screen black, and the event queue does not block input.
    bool IsInputAllowed() const { return services_.IsInputAllowed(); }

    // The blink, the cursor's position, the fade's step and the hover object.
    void Update(float dt);
    // The cursor, then the fade over it.
    void Draw();
    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();

    // What Escape opens when nothing else holds the player (the box layer's in-game menu).
    void SetInGameMenuOpener(std::function<void()> opener) { openInGameMenu_ = std::move(opener); }
    // The cursor kind the hovered object asks for (0 without one or while input is refused).
    std::int16_t HoverCursorKind() const;

    SceneObject* HoverObject() const { return hover_; }
    GuiServices& Services() { return services_; }
    const GuiServices& Services() const { return services_; }

private:
    bool EscapeOpensMenu() const;

    GuiServices services_;
    SceneObject* hover_ = nullptr;  // into the current scene; recomputed every frame and click
    std::function<void()> openInGameMenu_;
    // Last: the pointers go first.
    ScopedGlobal<Gui> global_{g_gui, this};
    ScopedGlobal<GuiServices> servicesGlobal_{g_guiServices, &services_};
};
