#pragma once
// The data archive file: a little-endian entry count, 28 reserved bytes, then the directory of
// fixed-size entries (a zero-terminated, zero-padded UTF-16LE name of 256 units, the data offset
// from the start of the file and the data size), then the file data anywhere after it.
#include <cstddef>
#include <cstdint>

namespace archive_format {

inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kNameUnits = 256;
inline constexpr std::size_t kEntrySize = 2 * kNameUnits + 4 + 4;  // 520 bytes
// The directory index is a signed 16-bit number.
inline constexpr std::size_t kMaxEntries = 32767;
// Offsets and sizes are unsigned 32-bit values.
inline constexpr std::uint64_t kMaxFileSize = 0xFFFFFFFFull;
// A name must leave room for its terminator.
inline constexpr std::size_t kMaxNameUnits = kNameUnits - 1;

}  // namespace archive_format
