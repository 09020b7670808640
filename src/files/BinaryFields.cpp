/*
 * Turns integers, floats and UTF-16 text into little-endian bytes and back. Byte order comes from
 * shifts rather than from memory layout, so the stored form is the same on every host. The stream
 * readers and ByteReader share the decoders LoadUint16 and LoadUint32. ByteReader's numeric reads
 * end in its ReadBytes, which checks the bounds before the position moves, while ReadText makes
 * its own check.
 */
#include "files/BinaryFields.h"

#include <bit>
#include <cstring>

namespace {

// N is deduced from the array, so the byte count cannot disagree with the buffer. A null stream or
// a short write gives false, though part of the field may already be written by then.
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
    // The low byte goes first: 0x12345678 is stored as 78 56 34 12.
    const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                   std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
    return WriteBytes(stream, bytes);
}

bool WriteUint16(std::FILE* stream, std::uint16_t value) {
    const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
    return WriteBytes(stream, bytes);
}

bool WriteWideChars(std::FILE* stream, const char16_t* text, std::size_t n) {
    // Stops at the first unit that fails; the units before it stay written.
    for (std::size_t i = 0; i < n; ++i)
        if (!WriteUint16(stream, text[i])) return false;
    return true;
}

bool ReadUint32(std::FILE* stream, std::uint32_t& value) {
    std::uint8_t bytes[4];
    const bool ok = ReadBytes(stream, bytes);
    // After a short read the array may be partly unset, so it is decoded only on success.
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
    // The units are read into a scratch buffer and copied only once all 2n bytes have arrived,
    // which is what keeps `text` untouched on failure.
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

bool ByteReader::ReadBytes(void* destination, std::size_t count) {
    // The position never passes the end, so the subtraction cannot wrap, whereas position_ + count
    // could for a huge count. With 10 bytes and position 8, a count of 3 exceeds the 2 left and
    // fails.
    if (count > data_.size() - position_) return false;
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count != 0) std::memcpy(destination, data_.data() + position_, count);
    position_ += count;
    return true;
}

bool ByteReader::ReadU16(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (!ReadBytes(bytes, 2)) return false;
    value = LoadUint16(bytes);
    return true;
}

bool ByteReader::ReadI16(std::int16_t& value) {
    std::uint16_t raw;
    if (!ReadU16(raw)) return false;
    // The bits are kept and only reinterpreted: 0xFFFE becomes -2.
    value = std::int16_t(raw);
    return true;
}

bool ByteReader::ReadU32(std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (!ReadBytes(bytes, 4)) return false;
    value = LoadUint32(bytes);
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
    // The stored bits are the float itself, with no numeric conversion: 0x3F800000 reads as 1.0.
    value = std::bit_cast<float>(raw);
    return true;
}

bool ByteReader::ReadText(std::size_t units, WString& value) {
    // Halving what is left avoids an overflow in units * 2. Seven bytes left allow 3 units.
    if (units > (data_.size() - position_) / 2) return false;
    const std::uint8_t* p = data_.data() + position_;
    WString text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = LoadUint16(p + 2 * i);
        if (unit == 0) break;
        text.push_back(unit);
    }
    // The whole field is skipped even when the terminator came early, so the next read starts at
    // the next field: "ab" in 8 units still takes 16 bytes.
    position_ += units * 2;
    value = std::move(text);
    return true;
}

void ByteWriter::WriteF32(float value) {
    WriteU32(std::bit_cast<std::uint32_t>(value));
}

// Texts fill fixed fields that are mostly zeros: the whole field is zeroed at once and only the
// text's own units are written.
void ByteWriter::WriteText(std::size_t units, WStringView text) {
    // A field of no units has no room for a terminator, and units - 1 would wrap below.
    if (units == 0) return;
    // One unit is kept for the terminator: with 4 units, both "abcd" and "abcdef" are stored as
    // "abc" and a zero.
    const std::size_t length = text.size() < units ? text.size() : units - 1;
    const std::size_t start = bytes_.size();
    bytes_.resize(start + 2 * units, 0);
    for (std::size_t i = 0; i < length; ++i) {
        bytes_[start + 2 * i] = std::uint8_t(text[i]);
        bytes_[start + 2 * i + 1] = std::uint8_t(text[i] >> 8);
    }
}

void ByteWriter::PatchU16(std::size_t position, std::uint16_t value) {
    // A patch that would pass the end is ignored; patching never grows the buffer.
    if (position + 2 > bytes_.size()) return;
    bytes_[position] = std::uint8_t(value);
    bytes_[position + 1] = std::uint8_t(value >> 8);
}
