#pragma once
// Bytes held small in memory while they wait to be used (zlib's deflate), and read back in
// order a piece at a time, so that they are never whole again.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// False, with `out` emptied, when the library fails (out of memory).
bool DeflateBytes(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);

class Inflater {
public:
    // The deflated bytes must outlive the inflater.
    explicit Inflater(std::span<const std::uint8_t> deflated);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // The next out.size() bytes, going on where the last read ended; false, with the rest of
    // `out` zero, when the bytes end early or are damaged.
    bool Read(std::span<std::uint8_t> out);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};
