#include "platform/AudioConvert.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Trace.h"

namespace {

// What one call hands to SDL: small, so that the stream never holds more than a piece of the
// sound converted (it keeps what it has converted until it is taken, and sizes its work buffer
// for the largest piece).
constexpr std::size_t kPieceBytes = 64 << 10;

// Takes what the stream has converted so far into `target` from `got` on, at most up to `wanted`.
bool TakeConverted(SDL_AudioStream* stream, std::uint8_t* target, std::size_t wanted,
                   std::size_t& got) {
    while (got < wanted && SDL_AudioStreamAvailable(stream) > 0) {
        const int n = SDL_AudioStreamGet(stream, target + got,
                                         static_cast<int>(std::min(kPieceBytes, wanted - got)));
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Hands every byte to the stream a piece at a time, taking the converted sound after each.
bool PutAll(SDL_AudioStream* stream, std::span<const std::uint8_t> bytes, std::uint8_t* target,
            std::size_t wanted, std::size_t& got) {
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(kPieceBytes, bytes.size() - done);
        if (SDL_AudioStreamPut(stream, bytes.data() + done, static_cast<int>(n)) != 0) return false;
        if (!TakeConverted(stream, target, wanted, got)) return false;
        done += n;
    }
    return true;
}

}  // namespace

bool PcmFormat::IsPlayable() const {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           sampleRate >= 100 && sampleRate <= 200000;
}

std::optional<std::vector<std::int16_t>> ConvertToMixFormat(const PcmFormat& format,
                                                            std::span<const std::uint8_t> bytes,
                                                            int mixRate, std::uint64_t maxFrames) {
    if (!format.IsPlayable() || mixRate <= 0) return std::nullopt;
    const std::uint32_t frameBytes = format.BytesPerFrame();
    const std::uint64_t inFrames = bytes.size() / frameBytes;
    if (inFrames == 0) return std::nullopt;
    const std::uint64_t outFrames =
        (inFrames * static_cast<std::uint64_t>(mixRate) + format.sampleRate - 1) /
        format.sampleRate;
    if (outFrames > maxFrames) return std::nullopt;

    SDL_AudioStream* stream = SDL_NewAudioStream(
        format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(format.channels),
        static_cast<int>(format.sampleRate), AUDIO_S16SYS, kMixChannels, mixRate);
    if (!stream) {
        Trace(u"Sound conversion failed: %s", Utf8ToUtf16(SDL_GetError()));
        return std::nullopt;
    }
    // The resampler holds back a tail of its input that flushing does not release; silence
    // after the sound pushes it out, and the result is cut to the sound's own length.
    const std::uint64_t padFrames =
        1024 * (format.sampleRate / static_cast<std::uint32_t>(mixRate) + 1);
    const std::vector<std::uint8_t> padding(padFrames * frameBytes,
                                            format.bitsPerSample == 8 ? 0x80 : 0x00);
    std::vector<std::int16_t> out(outFrames * kMixChannels);
    auto* target = reinterpret_cast<std::uint8_t*>(out.data());
    const std::size_t wanted = out.size() * sizeof(std::int16_t);
    std::size_t got = 0;
    // Anything SDL does not give stays silent.
    const bool ok = PutAll(stream, bytes.first(inFrames * frameBytes), target, wanted, got) &&
                    PutAll(stream, padding, target, wanted, got) &&
                    SDL_AudioStreamFlush(stream) == 0 && TakeConverted(stream, target, wanted, got);
    if (!ok) Trace(u"Sound conversion failed: %s", Utf8ToUtf16(SDL_GetError()));
    SDL_FreeAudioStream(stream);
    if (!ok) return std::nullopt;
    return out;
}
