#pragma once
// A whole file read into memory. An empty FileBuffer (found() false) means "not found"; a found
// file may still hold zero bytes. The buffer is not zero-filled before the read that fills it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class FileBuffer {
public:
    FileBuffer() = default;

    // A buffer of `size` bytes whose contents the caller fills.
    static FileBuffer Allocate(std::size_t size) {
        FileBuffer buffer;
        buffer.bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size ? size : 1);
        buffer.size_ = size;
        return buffer;
    }

    bool found() const { return bytes_ != nullptr; }
    explicit operator bool() const { return found(); }
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> bytes() const { return {bytes_.get(), size_}; }

    void reset() {
        bytes_.reset();
        size_ = 0;
    }

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

// Returns a buffer from ReadFile; the buffer is empty afterwards.
inline void FreeFile(FileBuffer& buffer) {
    buffer.reset();
}
