/*
 * Opens UTF-16 text files and reads them line by line without their line ends. OpenTextFile moves
 * past the first unit, so the line readers that follow start at the text itself. A wrong mark is
 * traced, not treated as a failure.
 */
#include "files/TextFile.h"

#include <vector>

#include "files/BinaryFields.h"
#include "platform/Trace.h"

namespace {

void StripLineEnd(WString& line) {
    if (!line.empty() && line.back() == u'\n') line.pop_back();
    if (!line.empty() && line.back() == u'\r') line.pop_back();
}

}  // namespace

bool SkipByteOrderMark(MemoryFile& file) {
    char16_t mark = 0;
    std::uint8_t bytes[2] = {0, 0};
    if (file.Read(bytes, 2, 1) == 1)
        mark = LoadUint16(bytes);
    else
        file.Seek(2);  // a file of one byte has nothing after its lost mark
    return mark == 0xFEFF;
}

std::unique_ptr<MemoryFile> OpenTextFile(WStringView path) {
    auto file = OpenMemoryFile(path);
    if (file && !SkipByteOrderMark(*file)) Trace(u"ERROR - Non-Unicode file (%s)", path);
    return file;
}

const char16_t* ReadTextLine(char16_t* destination, std::size_t capacity, MemoryFile& file) {
    if (!file.ReadLine(destination, capacity)) return nullptr;
    std::size_t length = 0;
    while (destination[length] != 0) ++length;
    // The line feed must go first, since the carriage return is the last unit only after that.
    if (length > 0 && destination[length - 1] == u'\n') destination[--length] = 0;
    if (length > 0 && destination[length - 1] == u'\r') destination[--length] = 0;
    return destination;
}

std::optional<WString> ReadTextLine(MemoryFile& file, std::size_t capacity) {
    // Holds at least one element even for a capacity of 0, which ReadLine answers with null.
    std::vector<char16_t> buffer(capacity ? capacity : 1);
    if (!file.ReadLine(buffer.data(), capacity)) return std::nullopt;
    WString line(buffer.data());
    StripLineEnd(line);
    return line;
}
