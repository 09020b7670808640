#pragma once
// What the Gui offers the layers between it and the render library: the interface texts, the
// fonts and text drawing, the screen fade, the game cursor with its blink phase, and whether the
// player may act on the scene now. The Gui owns one and points g_guiServices at it while it
// lives; boxes, the sidebar, scene objects and screens reach it there (null before the Gui
// exists and after it is gone).
#include <functional>

#include "files/InterfaceTexts.h"
#include "render/GameCursor.h"
#include "render/GuiText.h"
#include "render/ScreenFade.h"

class GuiServices {
public:
    InterfaceTexts interfaceTexts;
    GuiText text;
    ScreenFade fade;
    GameCursor cursor;

    // No fade runs or holds the screen black, and the event queue does not block input.
    bool IsInputAllowed() const;

    // Whether a box or the pause panel is up; the box layer installs the answer.
    void SetBoxOpenQuery(std::function<bool()> query) { boxOpenQuery_ = std::move(query); }
    bool IsBoxOpen() const { return boxOpenQuery_ && boxOpenQuery_(); }

private:
    std::function<bool()> boxOpenQuery_;
};

extern GuiServices* g_guiServices;
