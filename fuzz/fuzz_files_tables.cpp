// The text readers on arbitrary bytes: lines, whole tables, one-key lookups and the row helpers.
#include <cstring>

#include "files/TextFile.h"
#include "files/TextHelpers.h"
#include "files/TextTable.h"

namespace {

MemoryFile FileOf(const std::uint8_t* data, std::size_t size) {
    FileBuffer buffer = FileBuffer::Allocate(size);
    if (size > 0) std::memcpy(buffer.data(), data, size);
    MemoryFile file(std::move(buffer));
    SkipByteOrderMark(file);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks a line capacity, small ones included, to cut lines anywhere.
    const std::size_t capacity = size > 0 ? data[0] % 40 : 1;
    {
        MemoryFile file = FileOf(data, size);
        for (const TableRow& row :
             ReadWholeTable(file, capacity + kShortLineCapacity * (capacity % 2)))
            (void)row;
    }
    {
        MemoryFile file = FileOf(data, size);
        char16_t line[40];
        while (ReadTextLine(line, capacity, file)) {
            WString f1, f2, f3, f4, f5;
            SplitFields(line, u"\t ,", &f1, &f2, &f3, &f4, &f5);
            (void)Unquote(line);
            (void)TextToFloat(line);
            (void)FileNamePart(line);
        }
    }
    {
        MemoryFile file = FileOf(data, size);
        (void)LookUpTableRow(file, u"title", kLongLineCapacity);
    }
    return 0;
}
