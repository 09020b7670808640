#include "platform/Random.h"

namespace {
std::uint32_t g_randomState = 1;
}

void SeedRandom(std::uint32_t seed) {
    g_randomState = seed;
}

int RandomInt() {
    // A linear congruential step; the upper half of the state gives the value, as the classic
    // generator does, because its low bits repeat with short periods.
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7fffu);
}
