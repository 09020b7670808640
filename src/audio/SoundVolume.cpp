/*
 * Converts a volume step to an attenuation, taking the two end steps from constants and computing
 * the rest.
 */
#include "audio/SoundVolume.h"

#include <algorithm>

#include "platform/AudioMixer.h"

std::int32_t AttenuationForVolume(std::int32_t step) {
    if (step == 10) return kFullLevelAttenuation;
    if (step == 0) return kSilentAttenuation;
    // Computed in 64 bits because the step may be any 32-bit number: 10000000 * 250 would overflow
    // 32 bits before the clamp could act.
    const std::int64_t a = std::int64_t{step} * 250 - 2500;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(a, kSilentAttenuation, kFullLevelAttenuation));
}
