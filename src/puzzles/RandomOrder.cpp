/*
 * Fills the span with a random permutation by redrawing numbers whose bit is already set in a
 * mask. An empty span draws nothing, so the remainder by 0 is not reached.
 */
#include "puzzles/RandomOrder.h"

#include "platform/Random.h"

void DrawRandomOrder(std::span<std::int16_t> order) {
    const int n = static_cast<int>(order.size());
    std::uint32_t taken = 0;
    for (std::int16_t& place : order) {
        int drawn;
        do drawn = RandomInt() % n;
        while (taken & (1u << drawn));
        taken |= 1u << drawn;
        place = static_cast<std::int16_t>(drawn);
    }
}
