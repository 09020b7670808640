// The RIFF/WAVE walk over any bytes, then what the sound manager does with a walk that succeeds:
// the format check, the conversion into the mix format and a little mixing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "audio/WaveFile.h"
#include "platform/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<AudioMixer> mixer = [] {
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        return AudioMixer::Open(output);
    }();
    const auto wave = ParseWave(std::span<const std::uint8_t>(data, size));
    if (!wave) return 0;
    const auto format = PlayableFormat(wave->format);
    if (!format) return 0;
    auto buffer = mixer->CreateBuffer(*format, wave->samples);
    if (!buffer) return 0;
    buffer->Play(true);
    std::int16_t out[2 * 300];
    mixer->Mix(out);
    return 0;
}
