/*
 * Turns numbers and fixed-size text fields into little-endian bytes and back, using shifts so that
 * the host's byte order plays no part. The integer and float reads all go through ReadBytes, which
 * checks the bounds and moves the position; ReadText does both itself. The writer only appends,
 * apart from PatchU16.
 */
#include "scene/ByteStream.h"

#include <bit>
#include <cstring>

bool ByteReader::ReadBytes(void* destination, std::size_t count) {
    // position_ never passes the size, so the subtraction cannot wrap, whereas position_ + count
    // could for a huge count.
    if (count > data_.size() - position_) return false;
    if (count != 0) std::memcpy(destination, data_.data() + position_, count);
    position_ += count;
    return true;
}

bool ByteReader::ReadU16(std::uint16_t& value) {
    std::uint8_t b[2];
    if (!ReadBytes(b, 2)) return false;
    value = std::uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool ByteReader::ReadI16(std::int16_t& value) {
    std::uint16_t raw;
    if (!ReadU16(raw)) return false;
    value = std::int16_t(raw);
    return true;
}

bool ByteReader::ReadU32(std::uint32_t& value) {
    std::uint8_t b[4];
    if (!ReadBytes(b, 4)) return false;
    // Widening before the shift keeps a top byte of 0x80 or more out of a signed int's sign bit.
    value = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
            (std::uint32_t(b[3]) << 24);
    return true;
}

bool ByteReader::ReadI32(std::int32_t& value) {
    std::uint32_t raw;
    if (!ReadU32(raw)) return false;
    value = std::int32_t(raw);
    return true;
}

bool ByteReader::ReadF32(float& value) {
    std::uint32_t raw;
    if (!ReadU32(raw)) return false;
    value = std::bit_cast<float>(raw);
    return true;
}

bool ByteReader::ReadText(std::size_t units, WString& value) {
    // Dividing avoids overflow in units * 2; with 5 bytes left, at most 2 units fit.
    if (units > (data_.size() - position_) / 2) return false;
    const std::uint8_t* p = data_.data() + position_;
    WString text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    // The whole field is skipped even when the text ended early, so the next read starts at the
    // next field.
    position_ += units * 2;
    value = std::move(text);
    return true;
}

void ByteWriter::WriteU16(std::uint16_t value) {
    bytes_.push_back(std::uint8_t(value));
    bytes_.push_back(std::uint8_t(value >> 8));
}

void ByteWriter::WriteU32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(std::uint8_t(value >> (8 * i)));
}

void ByteWriter::WriteF32(float value) { WriteU32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::WriteText(std::size_t units, WStringView text) {
    if (units == 0) return;
    // The terminator must fit too: a field of 4 units stores "abcd" as a, b, c, 0.
    const std::size_t length = text.size() < units ? text.size() : units - 1;
    for (std::size_t i = 0; i < units; ++i) WriteU16(i < length ? std::uint16_t(text[i]) : 0);
}

void ByteWriter::PatchU16(std::size_t position, std::uint16_t value) {
    if (position + 2 > bytes_.size()) return;
    bytes_[position] = std::uint8_t(value);
    bytes_[position + 1] = std::uint8_t(value >> 8);
}
