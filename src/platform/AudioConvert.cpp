/*
 * Turns playable PCM into 16-bit stereo at the mix rate through one SDL audio stream.
 * ConvertToMixFormat works out the output length first, then feeds the sound and some silence,
 * flushes, and takes back no more than that length. An SDL failure is traced and gives no result.
 */
#include "platform/AudioConvert.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Trace.h"

namespace {

constexpr std::size_t kPieceBytes = 1 << 20;  // what one call hands to or takes from SDL

bool PutAll(SDL_AudioStream* stream, std::span<const std::uint8_t> bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // SDL takes the length as an int, so a large span goes over in pieces of at most 1 MiB.
        const std::size_t n = std::min(kPieceBytes, bytes.size() - done);
        if (SDL_AudioStreamPut(stream, bytes.data() + done, static_cast<int>(n)) != 0) return false;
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
    // Rounds up so that a last partial frame is kept: 100 frames from 48000 to 44100 are 91.875,
    // which gives 92.
    const std::uint64_t outFrames =
        (inFrames * static_cast<std::uint64_t>(mixRate) + format.sampleRate - 1) /
        format.sampleRate;
    // Checked before out is allocated, so the limit also bounds the size of that buffer.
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
    // Unsigned 8-bit silence is the midpoint 0x80, where 0 would be a loud step. From 48000 to
    // 44100 the padding is 1024 * (1 + 1) = 2048 frames.
    const std::vector<std::uint8_t> padding(padFrames * frameBytes,
                                            format.bitsPerSample == 8 ? 0x80 : 0x00);
    // Starts as zeros, which is the silence that remains when SDL returns less than wanted.
    std::vector<std::int16_t> out(outFrames * kMixChannels);
    bool ok = PutAll(stream, bytes.first(inFrames * frameBytes)) && PutAll(stream, padding) &&
              SDL_AudioStreamFlush(stream) == 0;
    auto* target = reinterpret_cast<std::uint8_t*>(out.data());
    const std::size_t wanted = out.size() * sizeof(std::int16_t);
    for (std::size_t got = 0; ok && got < wanted;) {
        const int n = SDL_AudioStreamGet(stream, target + got,
                                         static_cast<int>(std::min(kPieceBytes, wanted - got)));
        if (n < 0) ok = false;
        if (n <= 0) break;  // anything SDL did not give stays silent
        got += static_cast<std::size_t>(n);
    }
    if (!ok) Trace(u"Sound conversion failed: %s", Utf8ToUtf16(SDL_GetError()));
    SDL_FreeAudioStream(stream);
    if (!ok) return std::nullopt;
    return out;
}
