#pragma once
// Random draws of the particle effects, all from the engine's seeded generator.
#include "platform/Random.h"

// A whole number from 0 to 2n - 1: the spread of new particles around a point. A spread of 0 or
// less gives 0 (a radius of 0 puts every particle on the point itself).
inline int RandomSpread(int n) {
    return n > 0 ? RandomInt() % (2 * n) : 0;
}

// 0 to 1 in steps of 1/32767.
inline float RandomUnit() {
    return static_cast<float>(RandomInt()) / static_cast<float>(kRandomMax);
}

inline bool RandomBit() {
    return (RandomInt() & 1) != 0;
}

// -1 to 1: a unit value, negated on a random bit.
inline float RandomSigned() {
    const float value = RandomUnit();
    return RandomBit() ? -value : value;
}
