/*
 * Fetches a whole file through g_archiveManager and hands out its bytes as blocks or as UTF-16
 * lines. Read and ReadLine advance the same position_, so calls to the two can be mixed. Seek can
 * put it past the end, which both check before touching the data.
 */
#include "files/MemoryFile.h"

#include <cstring>

#include "files/ArchiveManager.h"
#include "files/BinaryFields.h"
#include "platform/Singletons.h"

std::size_t MemoryFile::Read(void* destination, std::size_t elementSize, std::size_t count) {
    if (!data_.found() || elementSize == 0 || count == 0) return 0;
    // Dividing keeps elementSize * count from wrapping: with 10 bytes and elements of 4, the limit
    // is 10 / 4 = 2, so a count of 3 stops here.
    if (count > data_.size() / elementSize) return 0;  // the product would not fit the file
    const std::size_t bytes = elementSize * count;
    if (position_ > data_.size() || bytes > data_.size() - position_) return 0;
    std::memcpy(destination, data_.data() + position_, bytes);
    position_ += static_cast<std::uint32_t>(bytes);
    return count;
}

const char16_t* MemoryFile::ReadLine(char16_t* destination, std::size_t capacity) {
    const std::size_t size = data_.size();
    if (capacity == 0 || position_ >= size) return nullptr;
    std::size_t stored = 0;
    while (position_ < size) {
        if (size - position_ < 2) {  // a lone last byte
            position_ = static_cast<std::uint32_t>(size);
            break;
        }
        const char16_t unit = LoadUint16(data_.data() + position_);
        position_ += 2;
        if (stored < capacity - 1) destination[stored++] = unit;
        if (unit == u'\n') break;
    }
    destination[stored] = 0;
    return destination;
}

std::unique_ptr<MemoryFile> OpenMemoryFile(WStringView path) {
    if (path.empty() || !g_archiveManager) return nullptr;
    FileBuffer data = g_archiveManager->ReadFile(path);
    if (!data) return nullptr;
    return std::make_unique<MemoryFile>(std::move(data));
}
