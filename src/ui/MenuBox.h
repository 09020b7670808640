#pragma once
// The in-game menu (box 6): resume, back to the map, options, help and quit, over the dimmed
// scene.
#include "ui/Box.h"

// The ways out of a scene that the menu offers: to the map and to the main menu.
inline constexpr WStringView kMenuToMapScript = u"fade out, killbox, scene map, fade in";
inline constexpr WStringView kMenuToMainMenuScript = u"fade out, killbox, scene mainmenu, fade in";

class MenuBox final : public Box {
public:
    enum Button { kResume, kMap, kOptions, kHelp, kQuit };

    void open(int number, WStringView key) override;
    void draw() override;
    void mouseDown(int x, int y) override;
};
