#pragma once
// The choice of a new game's mode (box 7): relaxed (Enter) or timed (Escape); either starts the
// game at the first node's map.
#include "ui/Box.h"

// What a new game queues once its mode is chosen.
inline constexpr WStringView kNewGameScript = u"fade out, scene node1_map, fade in";

class ModeBox final : public Box {
public:
    void open(int number, WStringView key) override;
    void firstButton() override;
    void secondButton() override;
};
