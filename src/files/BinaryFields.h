#pragma once
// Little-endian fields on an open binary stdio stream (profile files, archives) and on bytes in
// memory. A reader that cannot read its whole field reports failure and stores 0 (the 32-bit and
// 16-bit readers) or leaves the destination untouched (wide characters).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

bool WriteUint32(std::FILE* stream, std::uint32_t value);
bool WriteUint16(std::FILE* stream, std::uint16_t value);
// n wide characters, 2n bytes, no terminator added.
bool WriteWideChars(std::FILE* stream, const char16_t* text, std::size_t n);

bool ReadUint32(std::FILE* stream, std::uint32_t& value);
bool ReadUint16(std::FILE* stream, std::uint16_t& value);
bool ReadWideChars(std::FILE* stream, char16_t* text, std::size_t n);

// The same fields in memory: decoding from at least 4 (2) bytes, appending to a byte vector.
inline std::uint32_t LoadUint32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}
inline std::uint16_t LoadUint16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
void AppendUint32(std::vector<std::uint8_t>& out, std::uint32_t value);
void AppendUint16(std::vector<std::uint8_t>& out, std::uint16_t value);
void AppendWideChars(std::vector<std::uint8_t>& out, const char16_t* text, std::size_t n);
