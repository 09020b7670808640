#pragma once
// The RIFF/WAVE walk that decides what plays. A sound file must begin with "RIFF", a 32-bit size
// and "WAVE"; its chunks (identifier, 32-bit size, data padded to an even length) are walked from
// offset 12 while they start within the RIFF size + 8 and within the file. The first "fmt "
// chunk gives the format and the first "data" chunk with a non-zero size the samples; the walk
// succeeds as soon as both are known. The file extension plays no part.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/AudioMixer.h"

struct WaveFormat {
    std::uint16_t formatTag = 0;  // 1 is PCM
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;  // 0 when the chunk ends before the field (14 or 15 bytes)
};

struct WaveSound {
    WaveFormat format;
    // The sample bytes, inside the file's bytes; a data chunk that claims more than the file
    // holds is cut at the end of the file.
    std::span<const std::uint8_t> samples;
};

// Nothing when the bytes are not RIFF/WAVE, a "fmt " chunk is shorter than 14 bytes (or cut off
// by the end of the file), or the walk ends before both chunks are found.
std::optional<WaveSound> ParseWave(std::span<const std::uint8_t> file);

// The PCM layout the mixer plays: plain PCM (tag 1), 1 or 2 channels, 8 or 16 bits, a block
// alignment that matches, a rate from 100 to 200000; nothing for every other format.
std::optional<PcmFormat> PlayableFormat(const WaveFormat& format);
