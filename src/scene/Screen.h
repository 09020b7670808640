#pragma once
// The controller of the current scene as the layers below the screens see it: the Gui hands it
// the clicks and keys no scene object took and asks it how to draw the cursor; the frame loop
// updates and draws it; boxes, the sidebar and event scripts ask it for actions. At most one
// screen exists, reached through g_currentScreen. The screens themselves, and what the base
// screen does beyond these defaults, live in the screens library.
#include <cstdint>

#include "platform/Text.h"

class Screen {
public:
    virtual ~Screen() = default;
    virtual void Update(float dt) { (void)dt; }
    virtual void Draw() {}
    // Points are view pixels.
    virtual void OnLeftDown(int x, int y) { (void)x, (void)y; }
    virtual void OnRightDown(int x, int y) { (void)x, (void)y; }
    virtual void OnLeftUp(int x, int y) { (void)x, (void)y; }
    virtual void OnKey(int key) { (void)key; }
    virtual void ReleaseDeviceObjects() {}
    virtual void RestoreDeviceObjects() {}
    // The event command `action` with its three words.
    virtual void Action(WStringView word1, WStringView word2, WStringView word3) {
        (void)word1, (void)word2, (void)word3;
    }
    // The condition term `action`.
    virtual bool TestAction(WStringView word) { (void)word; return false; }
    // -1: the screen draws its own pointer; 1: the cursor's highlight over the arrow; 0: normal.
    virtual std::int16_t CursorMode() { return 0; }
    // The event command `update`, after the scene has refreshed its objects.
    virtual void Refresh() {}
};
