// The combining table reader on arbitrary bytes, and a lookup in what it read.
#include <cstring>

#include "files/TextFile.h"
#include "ui/CombineTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FileBuffer buffer = FileBuffer::Allocate(size);
    if (size > 0) std::memcpy(buffer.data(), data, size);
    MemoryFile file(std::move(buffer));
    SkipByteOrderMark(file);
    const CombineTable table = CombineTable::Read(file);
    for (const Combination& row : table.rows()) (void)table.find(row.second, row.first);
    return 0;
}
