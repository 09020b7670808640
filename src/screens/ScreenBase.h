#pragma once
// What every screen of the game shares: the level clock of the timed mode with its penalty, the
// idle-time tutorials, the floating hint-credit picture, the visual effects the screen owns, and
// remembering where the player was. Screens derive from it; a derived Update or Draw calls this
// one first unless it replaces it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/ViewSize.h"
#include "scene/EffectEmitter.h"
#include "scene/Object2D.h"
#include "scene/Screen.h"

class ScreenBase : public Screen {
public:
    // Reads the level clock ("level_time") and whether the level is done ("level_done").
    ScreenBase();
    // Writes the clock back into "level_time" when the screen shows it.
    ~ScreenBase() override;
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;

    // Nothing while the game is paused; else the effects, the idle tutorials, the sidebar, the
    // level clock and the credit popup.
    void Update(float dt) override;
    // The effects, the sidebar, the level clock or mode label, the credit popup.
    void Draw() override;
    void OnLeftDown(int x, int y) override;
    void OnRightDown(int x, int y) override;
    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;
    void AddEffect(std::unique_ptr<EffectEmitter> effect) override;

    // Hint credits were awarded at the point: five more hints, and the credit picture floats up
    // from there. Nothing without a credit picture.
    void AwardHintCredits(int x, int y);
    // The state "last_location" becomes the current scene's file name without its folder and
    // extension.
    static void RememberLocation();
    // What the screen adds to the state dump's "screen" beyond the base fields.
    virtual void AddStateJson(nlohmann::json& screen) const { (void)screen; }

    float secondFraction = 0;  // seconds towards the next whole second of the clock
    float penaltyTime = 0;  // seconds left of the penalty, while the clock runs ten times as fast
    std::unique_ptr<Object2D> creditPopup;
    float popupFade = 0;  // 1 when the popup starts, 0 after one second
    float popupX = 0, popupY = 0;
    std::vector<std::unique_ptr<EffectEmitter>> effects;  // in the order they came
    // The whole view, set again after a screen drew into a clipped viewport.
    static constexpr IntRect kFullViewport{0, 0, kViewWidth, kViewHeight};

protected:
    // Drawing is clipped to the rectangle (view pixels; the origin stays where it is) until the
    // full view is restored.
    static void ClipTo(const IntRect& rect);
    static void RestoreFullViewport();

private:
    void UpdateEffects(float dt);
    void UpdateLevelClock(float dt);
    void DrawLevelClock();
};
