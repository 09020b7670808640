#pragma once
// Little-endian bytes in memory. The reader is all-or-nothing: a read that would pass the end
// copies nothing, leaves the position where it was and reports false, so a field cut short at
// the end of damaged data keeps its value. The writer appends and can patch earlier bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Text.h"

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Tell() const { return position_; }
    // Positions past the end are clamped to the end.
    void Seek(std::size_t position) { position_ = position < data_.size() ? position : data_.size(); }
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

class ByteWriter {
public:
    std::size_t Tell() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void WriteU16(std::uint16_t value);
    void WriteI16(std::int16_t value) { WriteU16(std::uint16_t(value)); }
    void WriteU32(std::uint32_t value);
    void WriteI32(std::int32_t value) { WriteU32(std::uint32_t(value)); }
    void WriteF32(float value);
    // text[units]: the text (cut to units - 1), a terminator, zeros up to the field's size.
    void WriteText(std::size_t units, WStringView text);
    // Overwrites two bytes written earlier (a record's field count).
    void PatchU16(std::size_t position, std::uint16_t value);

private:
    std::vector<std::uint8_t> bytes_;
};
