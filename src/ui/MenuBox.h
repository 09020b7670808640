#pragma once
// The in-game menu (box 6): resume, back to the map, options, help and quit, over the dimmed
// scene.
#include "ui/Box.h"

class MenuBox final : public Box {
public:
    enum Button { kResume, kMap, kOptions, kHelp, kQuit };

    void open(int number, WStringView key) override;
    void draw() override;
    void mouseDown(int x, int y) override;
};
