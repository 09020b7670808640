#pragma once
// The controller of the current scene as the layers below the screens see it: the Gui hands it
// the clicks and keys no scene object took and asks it how to draw the cursor; the frame loop
// updates and draws it; boxes, the sidebar and event scripts ask it for actions and read its
// flags. At most one screen exists, reached through g_currentScreen. The screens themselves, and
// what the base screen does beyond these defaults, live in the screens library.
#include <cstdint>
#include <memory>

#include "platform/Singletons.h"
#include "platform/Text.h"

class EffectEmitter;
class HiddenItem;

class Screen {
public:
    // What other layers do differently for the screen's kind.
    enum Kind : std::int16_t { kPlain = 0, kHiddenObjectLevel = 1, kMap = 2, kInventoryScene = 3 };

    // A screen is current from its construction on: the visibility refreshes a screen runs while
    // it is built (the map's) ask it for their `action` conditions, so that a "Next chapter"
    // hotspot shown by `action advance` is there on a finished map.
    Screen() { g_currentScreen = this; }
    virtual ~Screen() {
        if (g_currentScreen == this) g_currentScreen = nullptr;
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual void Update(float dt) { (void)dt; }
    virtual void Draw() {}
    // Points are view pixels.
    virtual void OnLeftDown(int x, int y) { (void)x, (void)y; }
    virtual void OnRightDown(int x, int y) { (void)x, (void)y; }
    virtual void OnLeftUp(int x, int y) { (void)x, (void)y; }
    virtual void OnKey(int key) { (void)key; }
    virtual void ReleaseDeviceObjects() {}
    virtual void RestoreDeviceObjects() {}
    // The event command `action` with its three words; the yes button of the new-game boxes
    // ("newgame") and the hint system ("hint") call it too.
    virtual void Action(WStringView word1, WStringView word2, WStringView word3) {
        (void)word1, (void)word2, (void)word3;
    }
    // The condition term `action`.
    virtual bool TestAction(WStringView word) {
        (void)word;
        return false;
    }
    // -1: the screen draws its own pointer; 1: the cursor's highlight over the arrow; 0: normal.
    virtual std::int16_t CursorMode() { return 0; }
    // The event command `update`, after the scene has refreshed its objects.
    virtual void Refresh() {}
    // Hands a visual effect to the screen, which owns, updates and draws it until it finishes.
    // A screen without an effects list lets it go at once.
    virtual void AddEffect(std::unique_ptr<EffectEmitter> effect) { (void)effect; }
    // The hint system records the hint levels bought for an item (bits 1, 2, 4); only the
    // hidden-object level keeps them.
    virtual void RecordHintLevel(HiddenItem& item, std::int16_t bits) { (void)item, (void)bits; }

    bool showsHintCounter = false;  // the sidebar draws the hint counter
    bool levelTimer = false;        // the level clock or the relaxed-mode label shows
    bool levelFinished = false;     // the clock stands still
    std::int16_t timeLeft = -1;     // seconds on the level clock; -1 never counts
    bool solveEnabled = false;      // the sidebar's skip button is available
    std::int16_t kind = kPlain;
    float idleTime = 0;  // seconds since the last mouse button press
};
