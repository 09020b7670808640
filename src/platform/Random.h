#pragma once
// The engine's one pseudo-random generator: the classic small generator with values from 0 to
// 32767, seeded once at start-up (from the tick count, or --seed for a reproducible run). Every
// random draw of the game goes through it, so that a seeded run is the same on every machine.
#include <cstdint>

constexpr int kRandomMax = 32767;

void SeedRandom(std::uint32_t seed);
// The next value, 0 to kRandomMax inclusive.
int RandomInt();
