#pragma once
// Converts a sound's PCM bytes once into the mix format (16-bit stereo at the mix rate) with
// SDL's audio stream.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/AudioMixer.h"

// Interleaved stereo samples of every whole frame of the input, resampled to mixRate; nothing
// when the format is not playable, there is no whole frame, the result would hold more than
// maxFrames frames or SDL fails.
std::optional<std::vector<std::int16_t>> ConvertToMixFormat(const PcmFormat& format,
                                                            std::span<const std::uint8_t> bytes,
                                                            int mixRate, std::uint64_t maxFrames);
