// The row files of levels and maps on arbitrary bytes: every row split both ways, and each map
// row read as a location.
#include <cstring>

#include "files/TextFile.h"
#include "screens/MapScreen.h"
#include "screens/TextRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (RowHeader header : {kNoHeader, kSkipFirstRow}) {
        FileBuffer buffer = FileBuffer::Allocate(size);
        if (size > 0) std::memcpy(buffer.data(), data, size);
        MemoryFile file(std::move(buffer));
        SkipByteOrderMark(file);
        ReadTextRows(file, header, header == kNoHeader ? u"\t\n," : u"\t\n",
                     [](std::span<const WStringView> fields) {
                         const MapLocation location = LocationFromRow(fields);
                         (void)location;
                     });
    }
    return 0;
}
