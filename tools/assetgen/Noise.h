#pragma once
// Seeded value noise, summed over octaves: smooth, repeatable texture for skies, stone and fog.
#include <cstdint>

class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}
    // Fractal sum in 0..1 at (x, y) in cells; `period` > 0 makes it tile every period cells
    // horizontally (scrolling layers wrap without a seam).
    float Fractal(float x, float y, int octaves, int period) const;

private:
    float Lattice(int x, int y) const;
    float Smooth(float x, float y, int period) const;
    std::uint32_t seed_;
};
