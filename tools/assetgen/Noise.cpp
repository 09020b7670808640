/*
 * Makes repeatable noise from a seed: Lattice hashes whole-number points to 0..1, Smooth blends
 * the four around a position, and Fractal sums ever finer layers of Smooth.
 */
#include "Noise.h"

#include <cmath>

float ValueNoise::Lattice(int x, int y) const {
    std::uint32_t h = seed_ ^ (std::uint32_t(x) * 0x8da6b343u) ^ (std::uint32_t(y) * 0xd8163841u);
    h = (h ^ (h >> 13)) * 0x85ebca6bu;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise::Smooth(float x, float y, int period) const {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // The second modulo handles negatives: with period 4, -1 wraps to 3. Only x wraps.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Lattice(wrap(ix), iy), b = Lattice(wrap(ix + 1), iy);
    const float c = Lattice(wrap(ix), iy + 1), d = Lattice(wrap(ix + 1), iy + 1);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float ValueNoise::Fractal(float x, float y, int octaves, int period) const {
    float sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the frequency, so every layer repeats over the same distance.
        sum += amplitude *
               Smooth(x * frequency, y * frequency, period > 0 ? period * int(frequency) : 0);
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // Dividing by the summed amplitudes brings the result back to 0..1.
    return weight > 0 ? sum / weight : 0;
}
