#pragma once
// The small row files of levels and maps: UTF-16 lines of up to 255 characters, split into
// fields at any of the separators (a run of them counts as one), up to the first line of four
// characters or fewer.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/Text.h"

enum RowHeader : bool { kNoHeader = false, kSkipFirstRow = true };

using RowSink = std::function<void(std::span<const WStringView> fields)>;

// Hands each row's first fields (at most eight) to the sink; false when the file cannot be opened.
bool ReadTextRows(WStringView path, RowHeader header, WStringView separators, const RowSink& sink);
// The same over a file already in memory.
class MemoryFile;
void ReadTextRows(MemoryFile& file, RowHeader header, WStringView separators, const RowSink& sink);

// A field's leading decimal number as a 16-bit value (0 without one; far too large numbers
// are held at the limits).
std::int16_t ShortFromText(WStringView field);
