#pragma once
// A picture as square tiles no larger than the device allows: up to 16 textures in row-major
// order (left to right, then top to bottom), every tile `tileSize` pixels wide and high, the last
// column and row narrower or lower where the picture ends. Each tile's texture holds just the
// part of the picture it covers; the rest of a tile is transparent and drawing it would add
// nothing. Pictures whose source is 32-bit ARGB and that fit in one tile keep in memory which of
// their pixels are not fully transparent (a bit each), so that pixel hits never read a texture
// back. Those also know their largest opaque rectangle, which can be drawn without blending.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ImageHeader.h"
#include "platform/RenderDevice.h"

// The side of every tile: from 32, doubled while it is smaller than the width or the height and
// smaller than both maxima; a doubling past either maximum gives the smaller maximum instead.
// So the smallest power of two from 32 that covers the larger side, unless the device limits it.
int ChooseTileSize(int width, int height, int maxTextureWidth, int maxTextureHeight);

struct Tile {
    TextureId texture = kNoTexture;
    int column = 0, row = 0;
    int width = 0, height = 0;  // of the picture part in this tile
};

class TileSet {
public:
    static constexpr int kMaxTiles = 16;

    TileSet() = default;
    ~TileSet();
    TileSet(const TileSet&) = delete;
    TileSet& operator=(const TileSet&) = delete;

    // Writes rows [first, first + count) of the picture as ARGB into `argb` (its width values a
    // row); false when they cannot be read.
    using RowReader = std::function<bool(int first, int count, std::uint32_t* argb)>;

    // Splits the picture into tiles of `tileSize` on the device, reading and uploading it a band
    // of rows at a time, so that no whole copy of it is held beside its textures. Stops at the
    // first texture that the device refuses, and after 16 tiles; returns the number of tiles
    // made (0, with nothing kept, when its rows cannot be read or uploaded).
    int Build(RenderDevice& device, const ImageInfo& info, const RowReader& read, int tileSize);

    int count() const { return int(tiles_.size()); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int tileSize() const { return tileSize_; }
    // The information of the picture the tiles were made from.
    const ImageInfo& info() const { return info_; }
    const Tile& tile(int index) const { return tiles_[std::size_t(index)]; }

    // True when every pixel of the picture is fully opaque: it may be drawn without blending.
    bool opaque() const { return opaque_; }
    // The largest rectangle of fully opaque pixels of a picture in one tile, with 32-bit ARGB
    // source; empty otherwise.
    const IntRect& opaqueCore() const { return opaqueCore_; }
    // True when the picture keeps its ink in memory (32-bit ARGB source, one tile).
    bool HasInkMask() const { return !ink_.empty(); }
    // Whether a picture pixel is not fully transparent; false outside the picture or without a
    // mask.
    bool InkAt(int x, int y) const;

private:
    void Release();

    RenderDevice* device_ = nullptr;  // made the textures; not owned
    std::vector<Tile> tiles_;
    int columns_ = 0, rows_ = 0, tileSize_ = 0;
    ImageInfo info_;
    bool opaque_ = false;
    IntRect opaqueCore_;
    std::vector<std::uint64_t> ink_;  // a bit a pixel, row after row, info_.width a row
};
