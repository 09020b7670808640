// The font table reader on arbitrary bytes, read as the game reads "text\font.txt".
#include <cstring>

#include "files/MemoryFile.h"
#include "files/TextFile.h"
#include "render/FontTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FileBuffer buffer = FileBuffer::Allocate(size);
    if (size > 0) std::memcpy(buffer.data(), data, size);
    MemoryFile file(std::move(buffer));
    SkipByteOrderMark(file);
    const FontTable table = ReadFontTable(file);
    if (table.fonts.size() > kFontSlotCount || table.colours.size() > kTextColourCount)
        __builtin_trap();
    return 0;
}
