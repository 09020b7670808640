#include "scene/TileSet.h"

#include <algorithm>

#include "platform/Trace.h"

int ChooseTileSize(int width, int height, int maxTextureWidth, int maxTextureHeight) {
    int size = 32;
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
}

int TileSet::Build(RenderDevice& device, const DecodedImage& picture, int tileSize) {
    Release();
    const int width = picture.info.width, height = picture.info.height;
    if (tileSize <= 0 || width <= 0 || height <= 0 ||
        picture.argb.size() != std::size_t(width) * std::size_t(height))
        return 0;
    device_ = &device;
    info_ = picture.info;
    tileSize_ = tileSize;
    opaque_ = std::all_of(picture.argb.begin(), picture.argb.end(),
                          [](std::uint32_t argb) { return (argb >> 24) == 0xFF; });
    columns_ = (width + tileSize - 1) / tileSize;
    rows_ = (height + tileSize - 1) / tileSize;
    if (columns_ * rows_ > kMaxTiles)
        Trace(u"A picture needs %d tiles; only the first %d are made", columns_ * rows_, kMaxTiles);

    std::vector<std::uint32_t> part;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (count() == kMaxTiles) return count();
            Tile tile{kNoTexture, column, row, std::min(tileSize, width - column * tileSize),
                      std::min(tileSize, height - row * tileSize)};
            const std::uint32_t* pixels = picture.argb.data();
            if (tile.width != width || tile.height != height) {
                part.resize(std::size_t(tile.width) * std::size_t(tile.height));
                for (int y = 0; y < tile.height; ++y) {
                    const std::uint32_t* from =
                        picture.argb.data() + std::size_t(row * tileSize + y) * std::size_t(width) +
                        std::size_t(column * tileSize);
                    std::copy_n(from, tile.width,
                                part.data() + std::size_t(y) * std::size_t(tile.width));
                }
                pixels = part.data();
            }
            tile.texture = device.CreateTexture(tile.width, tile.height, pixels);
            if (tile.texture == kNoTexture) return count();
            tiles_.push_back(tile);
        }
    }
    if (picture.info.alpha32 && count() == 1) {
        inkWidth_ = width;
        inkHeight_ = height;
        ink_.assign((picture.argb.size() + 63) / 64, 0);
        for (std::size_t i = 0; i < picture.argb.size(); ++i)
            if (picture.argb[i] >> 24) ink_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    return count();
}

bool TileSet::InkAt(int x, int y) const {
    if (ink_.empty() || x < 0 || y < 0 || x >= inkWidth_ || y >= inkHeight_) return false;
    const std::size_t i = std::size_t(y) * std::size_t(inkWidth_) + std::size_t(x);
    return (ink_[i / 64] >> (i % 64)) & 1;
}
