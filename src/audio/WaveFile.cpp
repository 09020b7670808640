/*
 * Finds the format and samples in a wave file's bytes and decides whether the mixer can play them.
 * ParseWave walks the chunks without copying, so its samples stay valid only as long as the
 * caller's bytes. PlayableFormat is a separate step, so a well-formed file can parse and still be
 * refused.
 */
#include "audio/WaveFile.h"

#include <algorithm>

#include "files/BinaryFields.h"

namespace {

constexpr std::size_t kMinFormatBytes = 14;  // up to and including the block alignment
constexpr std::uint16_t kPcmTag = 1;

// The caller must make sure that four bytes exist at `at`; nothing is checked here.
bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, const char (&id)[5]) {
    return std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

WaveFormat ReadFormat(std::span<const std::uint8_t> chunk) {
    WaveFormat f;
    f.formatTag = LoadUint16(chunk.data());
    f.channels = LoadUint16(chunk.data() + 2);
    f.samplesPerSecond = LoadUint32(chunk.data() + 4);
    f.averageBytesPerSecond = LoadUint32(chunk.data() + 8);
    f.blockAlign = LoadUint16(chunk.data() + 12);
    // The bit depth is read only when the chunk holds all 16 bytes; otherwise it stays 0.
    if (chunk.size() >= 16) f.bitsPerSample = LoadUint16(chunk.data() + 14);
    return f;
}

}  // namespace

std::optional<WaveSound> ParseWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !HasId(file, 0, "RIFF") || !HasId(file, 8, "WAVE")) return std::nullopt;
    // 64-bit offsets: no size in the file can wrap them.
    const std::uint64_t end =
        std::min<std::uint64_t>(std::uint64_t{LoadUint32(file.data() + 4)} + 8, file.size());
    std::optional<WaveFormat> format;
    std::optional<std::span<const std::uint8_t>> samples;
    for (std::uint64_t at = 12; at + 8 <= end;) {
        const std::uint32_t size = LoadUint32(file.data() + at + 4);
        const std::uint64_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap. A chunk
        // claiming 1000 bytes with 300 left gives 300.
        const std::size_t present =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, file.size() - body));
        const auto bytes = file.subspan(static_cast<std::size_t>(body), present);
        if (!format && HasId(file, at, "fmt ")) {
            if (size < kMinFormatBytes || present < kMinFormatBytes) return std::nullopt;
            format = ReadFormat(bytes.first(std::min<std::size_t>(present, 16)));
        } else if (!samples && size != 0 && HasId(file, at, "data")) {
            samples = bytes;
        }
        if (format && samples) return WaveSound{*format, *samples};
        // Steps by the claimed size plus a pad byte when it is odd: a chunk at 12 with size 5 has
        // its body at 20, and the next chunk starts at 26.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<PcmFormat> PlayableFormat(const WaveFormat& format) {
    const PcmFormat pcm{format.channels, format.samplesPerSecond, format.bitsPerSample};
    // The stored alignment must equal the computed frame size; 16-bit stereo needs 4 bytes.
    if (format.formatTag != kPcmTag || !pcm.IsPlayable() ||
        format.blockAlign != pcm.BytesPerFrame()) {
        return std::nullopt;
    }
    return pcm;
}
