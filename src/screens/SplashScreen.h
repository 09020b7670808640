#pragma once
// The splash: the logos "logo1.jpg", "logo2.jpg", ... of the data folder one after another, five
// seconds each, then the main menu. A press or a key moves on to the next logo. No cursor shows.
#include <cstdint>

#include "screens/ScreenBase.h"

// What follows the last logo.
inline constexpr WStringView kSplashToMainMenuScript =
    u"fade out, scene mainmenu, action player, fade in";

class SplashScreen : public ScreenBase {
public:
    static constexpr float kLogoSeconds = 5.0f;

    // Only the logo clock runs; the splash has no sidebar, clock or tutorials.
    void Update(float dt) override;
    void OnLeftDown(int x, int y) override;
    void OnKey(int key) override;
    // "splash" shows the current logo in the scene's logo picture.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;
    std::int16_t CursorMode() override { return -1; }

    float logoTimer = 0;
    std::int16_t logoNumber = 1;

private:
    void Skip();
};
