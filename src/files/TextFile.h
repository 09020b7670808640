#pragma once
// UTF-16LE text files: a byte-order mark, then lines ending in a line feed, optionally after a
// carriage return. A file without the mark is read anyway (its first unit is still consumed).
#include <cstddef>
#include <memory>
#include <optional>

#include "files/MemoryFile.h"
#include "platform/Text.h"

// The line capacities the table readers use, terminator included.
inline constexpr std::size_t kShortLineCapacity = 512;  // interface texts, fonts
inline constexpr std::size_t kLongLineCapacity = 1024;  // items, documents, stories

// Null when the file is not found.
std::unique_ptr<MemoryFile> OpenTextFile(WStringView path);
// Consumes the byte-order mark of a file already in memory; false when it was not 0xFEFF.
bool SkipByteOrderMark(MemoryFile& file);

// MemoryFile::ReadLine without the trailing line feed and, before it, one carriage return.
// Null at the end of the file.
const char16_t* ReadTextLine(char16_t* destination, std::size_t capacity, MemoryFile& file);
// The same line as a string, ending at its first zero unit as a C string would; nothing at the
// end of the file.
std::optional<WString> ReadTextLine(MemoryFile& file, std::size_t capacity);
