#pragma once
// The font table "text\font.txt": after its header line, colour rows and font rows until the end
// of the file or the first line of four characters or fewer. A row whose first column reads as
// an integer from 1 to 255 is a colour row (alpha, red, green, blue); any other row is a font
// row (face name, size in points, style words, effect words). Seven colours fill the colour
// table; an eighth colour row ends the whole table. Font rows after the eleventh are ignored.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Text.h"

class MemoryFile;

inline constexpr WStringView kFontTablePath = u"text\\font.txt";
constexpr int kFontSlotCount = 11;
constexpr int kTextColourCount = 7;

struct FontRow {
    FixedWString<80> faceName;
    std::int32_t size = 0;
    std::uint32_t flags = 0;  // FontFlag bits
};

struct FontTable {
    std::vector<FontRow> fonts;          // at most kFontSlotCount
    std::vector<std::uint32_t> colours;  // packed ARGB, at most kTextColourCount
};

// The lines of the file without their line ends, the header first.
FontTable ParseFontTable(std::span<const WString> lines);
// The table from a text file whose byte-order mark has been read.
FontTable ReadFontTable(MemoryFile& file);
// "text\font.txt" from the archives; empty when the file is missing.
FontTable ReadFontTable();
