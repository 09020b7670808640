/*
 * Computes a dot picture and a silent sound in memory, keeping no state between calls.
 */
#include "support/ParticleTestSupport.h"

#include <algorithm>
#include <cmath>

std::vector<std::uint32_t> SoftDot(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The extra half pixel keeps the divisor above zero at size 1; at size 8 it is 4, so
            // corners reach about 1.24 and clamp to alpha 0.
            const float d =
                std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) /
                (centre + 0.5f);
            const auto alpha =
                static_cast<std::uint32_t>(255.0f * std::clamp(1.0f - d, 0.0f, 1.0f));
            pixels[static_cast<std::size_t>(y) * size + x] = (alpha << 24) | 0xFFFFFFu;
        }
    }
    return pixels;
}

#include "support/WaveBytes.h"

std::vector<std::uint8_t> SilentWave(float seconds) {
    const auto frames = static_cast<std::size_t>(22050.0f * seconds);
    // A frame is two 16-bit samples, four bytes, so half a second gives 11025 frames and 44100
    // bytes.
    return wavetest::Wave(2, 22050, 16, wavetest::Bytes(frames * 4, 0));
}
