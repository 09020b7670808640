/*
 * Packs coverage with deflate and streams it back into a texture in bands. The packed overload of
 * UploadCoverage opens a fresh Reader and passes it as the source to the general one, which pulls
 * values strictly in row order. Each upload therefore starts again at the first row.
 */
#include "render/GlyphCoverage.h"

#include <algorithm>

#include "platform/Deflate.h"
#include "render/GlyphAtlas.h"

namespace {

// The texels of a band of rows converted and uploaded at once.
constexpr int kBandBytes = 64 * 1024;

}  // namespace

PackedCoverage::PackedCoverage(std::span<const std::uint8_t> coverage) {
    if (DeflateBytes(coverage, packed_)) size_ = coverage.size();
}

PackedCoverage::Reader::Reader(const PackedCoverage& coverage)
    : inflater_(std::make_unique<Inflater>(coverage.packed_)) {}

PackedCoverage::Reader::~Reader() = default;

void PackedCoverage::Reader::Read(std::span<std::uint8_t> out) {
    inflater_->Read(out);
}

bool UploadCoverage(RenderDevice& device, TextureId texture, int top, int width, int rows,
                    const CoverageSource& next, std::uint32_t rgb) {
    if (width <= 0 || rows <= 0) return false;
    // At a width of 1024 a row takes 4096 bytes, so a band has 16 rows. The lower bound of 1 keeps
    // the loop advancing when a single row exceeds the band size.
    const int bandRows = std::clamp(kBandBytes / (width * 4), 1, rows);
    std::vector<std::uint8_t> values;
    for (int row = 0; row < rows; row += bandRows) {
        const int count = std::min(bandRows, rows - row);
        values.resize(static_cast<std::size_t>(width) * count);
        next(values);
        // The temporary texels live until the call returns. A refusal leaves the earlier bands in
        // the texture.
        if (!device.UpdateTexture(texture, {0, top + row, width, count},
                                  AtlasTexels(values, rgb).data()))
            return false;
    }
    return true;
}

bool UploadCoverage(RenderDevice& device, TextureId texture, int top, int width, int rows,
                    const PackedCoverage& coverage, std::uint32_t rgb) {
    PackedCoverage::Reader reader(coverage);
    return UploadCoverage(
        device, texture, top, width, rows,
        [&reader](std::span<std::uint8_t> out) { reader.Read(out); }, rgb);
}
