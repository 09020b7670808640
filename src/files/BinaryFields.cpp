#include "files/BinaryFields.h"

namespace {

template <std::size_t N>
bool WriteBytes(std::FILE* stream, const std::uint8_t (&bytes)[N]) {
    return stream && std::fwrite(bytes, 1, N, stream) == N;
}

template <std::size_t N>
bool ReadBytes(std::FILE* stream, std::uint8_t (&bytes)[N]) {
    return stream && std::fread(bytes, 1, N, stream) == N;
}

}  // namespace

bool WriteUint32(std::FILE* stream, std::uint32_t value) {
    const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                   std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
    return WriteBytes(stream, bytes);
}

bool WriteUint16(std::FILE* stream, std::uint16_t value) {
    const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
    return WriteBytes(stream, bytes);
}

bool WriteWideChars(std::FILE* stream, const char16_t* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!WriteUint16(stream, text[i])) return false;
    return true;
}

bool ReadUint32(std::FILE* stream, std::uint32_t& value) {
    std::uint8_t bytes[4];
    const bool ok = ReadBytes(stream, bytes);
    value = ok ? LoadUint32(bytes) : 0;
    return ok;
}

bool ReadUint16(std::FILE* stream, std::uint16_t& value) {
    std::uint8_t bytes[2];
    const bool ok = ReadBytes(stream, bytes);
    value = ok ? LoadUint16(bytes) : 0;
    return ok;
}

bool ReadWideChars(std::FILE* stream, char16_t* text, std::size_t n) {
    if (n == 0) return stream != nullptr;
    std::vector<std::uint8_t> bytes(2 * n);
    if (!stream || std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return false;
    for (std::size_t i = 0; i < n; ++i) text[i] = LoadUint16(&bytes[2 * i]);
    return true;
}

void AppendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

void AppendUint16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void AppendWideChars(std::vector<std::uint8_t>& out, const char16_t* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) AppendUint16(out, text[i]);
}
