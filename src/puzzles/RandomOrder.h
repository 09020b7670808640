#pragma once
// A random order of the numbers 0 to n - 1, drawn the way the puzzles shuffle: for each place in
// turn, numbers are drawn from the engine's generator until one comes up that no earlier place
// took.
#include <cstdint>
#include <span>

// n is at most 32.
void DrawRandomOrder(std::span<std::int16_t> order);
