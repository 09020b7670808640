#pragma once
// A glyph atlas's coverage kept small while a font lives (most of an atlas is empty: the space
// around each glyph's ink, the column after it, the row between rows), read back in order. And
// the uploading of coverage as atlas texels a band of rows at a time, so that a font's rows never
// sit beside a whole 32-bit copy of them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/RenderDevice.h"

class Inflater;

class PackedCoverage {
public:
    PackedCoverage() = default;
    // Empty when the values could not be packed (out of memory).
    explicit PackedCoverage(std::span<const std::uint8_t> coverage);

    // The values held, unpacked.
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The bytes the packed form takes.
    std::size_t packedBytes() const { return packed_.size(); }

    // Reads the values from the first on, each Read going on where the last ended; values past
    // the end read as 0.
    class Reader {
    public:
        explicit Reader(const PackedCoverage& coverage);
        ~Reader();
        void Read(std::span<std::uint8_t> out);

    private:
        std::unique_ptr<Inflater> inflater_;
    };

private:
    std::vector<std::uint8_t> packed_;
    std::size_t size_ = 0;
};

// Fills its span with the next values of a coverage, in order.
using CoverageSource = std::function<void(std::span<std::uint8_t>)>;

// Uploads `rows` rows of the coverage (`width` values a row, read from `next`) to the texture's
// rows from `top` on, as atlas texels in the colour rgb (see AtlasTexels); false when the device
// refuses a band.
bool UploadCoverage(RenderDevice& device, TextureId texture, int top, int width, int rows,
                    const CoverageSource& next, std::uint32_t rgb = 0x00FFFFFFu);
// The same from the start of a packed coverage.
bool UploadCoverage(RenderDevice& device, TextureId texture, int top, int width, int rows,
                    const PackedCoverage& coverage, std::uint32_t rgb = 0x00FFFFFFu);
