#pragma once
// A whole file held in memory and read front to back (text files, scene files). Reads are all or
// nothing: a request for more bytes than remain copies nothing and leaves the position alone.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/FileBuffer.h"
#include "platform/Text.h"

class MemoryFile {
public:
    explicit MemoryFile(FileBuffer data) : data_(std::move(data)) {}

    std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }
    const std::uint8_t* data() const { return data_.data(); }

    // Copies elementSize x count bytes and returns count, or copies nothing and returns 0.
    std::size_t Read(void* destination, std::size_t elementSize, std::size_t count);
    std::uint32_t Tell() const { return position_; }
    // Any absolute offset; reads past the end then fail.
    void Seek(std::uint32_t position) { position_ = position; }

    // The next UTF-16 line, its line feed included when there is one, in at most capacity - 1
    // units plus a terminator; the rest of a longer line is consumed and dropped. Null at the end
    // of the file (or for a capacity of 0). A lone last byte ends the file.
    const char16_t* ReadLine(char16_t* destination, std::size_t capacity);

private:
    FileBuffer data_;
    std::uint32_t position_ = 0;
};

// Null for an empty path, without an ArchiveManager, or when ReadFile finds nothing.
std::unique_ptr<MemoryFile> OpenMemoryFile(WStringView path);
inline void CloseMemoryFile(std::unique_ptr<MemoryFile>& file) {
    file.reset();
}
