#pragma once
// A sound recipe (JSON): voices (tones, noise, sweeps) placed in time, and optionally a melody
// written as note names, mixed into 16-bit PCM. "loop": true makes every modulation period fit
// the length so the sound repeats without a click.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct SoundResult {
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved
    std::string error;
};

SoundResult SynthesiseSound(const nlohmann::json& recipe);
