#pragma once
// Little-endian fields on an open binary stdio stream (profile files, archives) and on bytes in
// memory. A stream reader that cannot read its whole field reports failure and stores 0 (the
// 32-bit and 16-bit readers) or leaves the destination untouched (wide characters).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "platform/Text.h"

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

// Fields read from bytes in memory. The reader is all-or-nothing: a read that would pass the end
// copies nothing, leaves the position where it was and reports false, so a field cut short at
// the end of damaged data keeps its value.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Tell() const { return position_; }
    // Positions past the end are clamped to the end.
    void Seek(std::size_t position) {
        position_ = position < data_.size() ? position : data_.size();
    }
    std::size_t size() const { return data_.size(); }
    bool AtEnd() const { return position_ >= data_.size(); }

    bool ReadBytes(void* destination, std::size_t count);
    bool ReadU16(std::uint16_t& value);
    bool ReadI16(std::int16_t& value);
    bool ReadU32(std::uint32_t& value);
    bool ReadI32(std::int32_t& value);
    bool ReadF32(float& value);
    // text[units]: the text up to its terminator, or all units when there is none.
    bool ReadText(std::size_t units, WString& value);

private:
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

// Fields appended to bytes in memory; earlier bytes can be patched.
class ByteWriter {
public:
    std::size_t Tell() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void WriteU16(std::uint16_t value) { AppendUint16(bytes_, value); }
    void WriteI16(std::int16_t value) { WriteU16(std::uint16_t(value)); }
    void WriteU32(std::uint32_t value) { AppendUint32(bytes_, value); }
    void WriteI32(std::int32_t value) { WriteU32(std::uint32_t(value)); }
    void WriteF32(float value);
    // text[units]: the text (cut to units - 1), a terminator, zeros up to the field's size.
    void WriteText(std::size_t units, WStringView text);
    // Overwrites two bytes written earlier (a record's field count).
    void PatchU16(std::size_t position, std::uint16_t value);

private:
    std::vector<std::uint8_t> bytes_;
};
