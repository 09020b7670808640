/*
 * Cuts a picture into device textures and, for a 32-bit picture that fits one tile, also keeps a
 * bit a pixel for hit tests and the largest opaque rectangle. Build drops the previous picture,
 * then goes down the tile rows: it creates a row's textures, reads its pixels in bands, and passes
 * each band to the opacity test, the core finder, the ink mask and the uploads. Release returns
 * the set to its empty state for a rebuild, a failed read or upload, and destruction. It destroys
 * textures through the device kept by Build, so that device must outlive the tiles.
 */
#include "scene/TileSet.h"

#include <algorithm>
#include <optional>

#include "platform/Trace.h"
#include "scene/OpaqueCore.h"

int ChooseTileSize(int width, int height, int maxTextureWidth, int maxTextureHeight) {
    int size = 32;
    // For 300 x 200 with maxima of 2048 the size goes 32, 64, 128, 256, 512. For 800 x 600 with
    // maxima of 1000 the step from 512 to 1024 is cut to 1000, which ends the loop although a
    // larger picture may still be uncovered.
    while ((size < width || size < height) && size < maxTextureWidth && size < maxTextureHeight) {
        size *= 2;
        if (size > maxTextureWidth || size > maxTextureHeight)
            size = std::min(maxTextureWidth, maxTextureHeight);
    }
    return size;
}

TileSet::~TileSet() {
    Release();
}

void TileSet::Release() {
    if (device_)
        for (const Tile& tile : tiles_) device_->DestroyTexture(tile.texture);
    tiles_.clear();
    ink_.clear();
    columns_ = rows_ = tileSize_ = 0;
    info_ = {};
    opaque_ = false;
    opaqueCore_ = {};
}

namespace {

// Rows read and uploaded at once: a band of a wide picture is a few hundred kilobytes.
constexpr int kBandRows = 64;

}  // namespace

int TileSet::Build(RenderDevice& device, const ImageInfo& info, const RowReader& read,
                   int tileSize) {
    Release();
    const int width = info.width, height = info.height;
    if (tileSize <= 0 || width <= 0 || height <= 0 || !read) return 0;
    device_ = &device;
    info_ = info;
    tileSize_ = tileSize;
    // Rounds up: 600 pixels in tiles of 256 give (600 + 255) / 256 = 3 columns, the last one 600 -
    // 512 = 88 wide.
    columns_ = (width + tileSize - 1) / tileSize;
    rows_ = (height + tileSize - 1) / tileSize;
    if (columns_ * rows_ > kMaxTiles)
        Trace(u"A picture needs %d tiles; only the first %d are made", columns_ * rows_, kMaxTiles);
    const bool keepInk = info.alpha32 && columns_ * rows_ == 1;
    // Adding 63 rounds up to whole words: 10 x 10 pixels need 100 bits, so 163 / 64 = 2 words.
    if (keepInk) ink_.assign((std::size_t(width) * std::size_t(height) + 63) / 64, 0);
    std::optional<OpaqueCoreFinder> core;
    if (keepInk) core.emplace(width);

    // Every row is read, also past the tiles made, so that opacity covers the whole picture.
    opaque_ = true;
    bool making = true;
    std::vector<std::uint32_t> band(std::size_t(width) * std::size_t(std::min(kBandRows, height)));
    std::vector<std::uint32_t> part;
    for (int row = 0; row < rows_; ++row) {
        // Nothing was made in the rows above, so reading on would serve no tile.
        if (!making && count() == 0) return 0;
        // Marks where this row's tiles begin, so a band is uploaded to them alone. A row cut short
        // still fills the tiles it got; for later rows the range is empty.
        const std::size_t firstTile = tiles_.size();
        for (int column = 0; making && column < columns_; ++column) {
            if (count() == kMaxTiles) {
                making = false;
                break;
            }
            Tile tile{kNoTexture, column, row, std::min(tileSize, width - column * tileSize),
                      std::min(tileSize, height - row * tileSize)};
            tile.texture = device.CreateTexture(tile.width, tile.height, nullptr);
            if (tile.texture == kNoTexture) {
                making = false;
                break;
            }
            tiles_.push_back(tile);
        }
        const int rowHeight = std::min(tileSize, height - row * tileSize);
        for (int y = 0; y < rowHeight; y += kBandRows) {
            // `first` counts from the top of the picture, for the reader; `y` counts from the top
            // of the tile, for the upload. A row 100 high is read as 64 and then 36 rows.
            const int first = row * tileSize + y, bandRows = std::min(kBandRows, rowHeight - y);
            if (!read(first, bandRows, band.data())) {
                Release();
                return 0;
            }
            const std::size_t values = std::size_t(width) * std::size_t(bandRows);
            opaque_ =
                opaque_ && std::all_of(band.begin(), band.begin() + std::ptrdiff_t(values),
                                       [](std::uint32_t argb) { return (argb >> 24) == 0xFF; });
            if (core)
                for (int line = 0; line < bandRows; ++line)
                    core->AddRow(band.data() + std::size_t(line) * std::size_t(width));
            if (keepInk) {
                // The bit number of the band's first pixel. At width 100 a band from row 64 starts
                // at bit 6400, so its pixel 5 is bit 6405: word 100, bit 5.
                const std::size_t start = std::size_t(first) * std::size_t(width);
                for (std::size_t k = 0; k < values; ++k)
                    if (band[k] >> 24)
                        ink_[(start + k) / 64] |= std::uint64_t{1} << ((start + k) % 64);
            }
            for (std::size_t index = firstTile; index < tiles_.size(); ++index) {
                const Tile& tile = tiles_[index];
                const std::uint32_t* pixels = band.data();
                // A tile as wide as the picture takes the band as it is. A narrower one needs its
                // columns copied out first, so that its rows follow each other without the
                // neighbours' pixels.
                if (tile.width != width) {
                    part.resize(std::size_t(tile.width) * std::size_t(bandRows));
                    for (int line = 0; line < bandRows; ++line)
                        std::copy_n(band.data() + std::size_t(line) * std::size_t(width) +
                                        std::size_t(tile.column * tileSize),
                                    tile.width,
                                    part.data() + std::size_t(line) * std::size_t(tile.width));
                    pixels = part.data();
                }
                // A tile whose upload fails would show blank while the picture counts as made.
                if (!device.UpdateTexture(tile.texture, {0, y, tile.width, bandRows}, pixels)) {
                    Trace(u"A picture's rows could not be uploaded to its tile");
                    Release();
                    return 0;
                }
            }
        }
    }
    // A picture of one tile row whose texture was refused gets this far with a filled mask.
    // Clearing it makes HasInkMask false and also keeps the core empty.
    if (count() == 0 || count() != columns_ * rows_) ink_.clear();
    if (core && !ink_.empty()) opaqueCore_ = core->core();
    return count();
}

bool TileSet::InkAt(int x, int y) const {
    // The bounds are tested before the conversion to unsigned, where a negative coordinate would
    // become a huge index. The bit order below must match the one Build writes.
    if (ink_.empty() || x < 0 || y < 0 || x >= info_.width || y >= info_.height) return false;
    const std::size_t i = std::size_t(y) * std::size_t(info_.width) + std::size_t(x);
    return (ink_[i / 64] >> (i % 64)) & 1;
}
