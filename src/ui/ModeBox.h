#pragma once
// The choice of a new game's mode (box 7): relaxed (Enter) or timed (Escape); either starts the
// game at the first node's map.
#include "ui/Box.h"

class ModeBox final : public Box {
public:
    void open(int number, WStringView key) override;
    void firstButton() override;
    void secondButton() override;
};
