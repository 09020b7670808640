#pragma once
// Builds RIFF/WAVE files in memory for the sound tests: a format, sample bytes and any extra
// chunks in the order given.
#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// A chunk with its size field and the pad byte of an odd length.
inline Bytes Chunk(const std::string& id, const Bytes& body, std::uint32_t sizeField) {
    Bytes b(id.begin(), id.end());
    PutU32(b, sizeField);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}
inline Bytes Chunk(const std::string& id, const Bytes& body) {
    return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

inline Bytes FormatBody(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                        std::uint16_t tag = 1) {
    Bytes b;
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    PutU16(b, tag);
    PutU16(b, channels);
    PutU32(b, rate);
    PutU32(b, rate * align);
    PutU16(b, align);
    PutU16(b, bits);
    return b;
}

// "RIFF", the size of everything after it, "WAVE", then the chunks.
inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b = {'R', 'I', 'F', 'F'};
    PutU32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline Bytes Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  const Bytes& samples) {
    return Riff({Chunk("fmt ", FormatBody(channels, rate, bits)), Chunk("data", samples)});
}

// 16-bit stereo frames, every frame the same pair of values.
inline Bytes ConstantStereo16(std::size_t frames, std::int16_t left, std::int16_t right) {
    Bytes b;
    for (std::size_t i = 0; i < frames; ++i) {
        PutU16(b, static_cast<std::uint16_t>(left));
        PutU16(b, static_cast<std::uint16_t>(right));
    }
    return b;
}

}  // namespace wavetest
