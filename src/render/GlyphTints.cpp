/*
 * Hands out recoloured copies of a font's rows, baking them on demand from packed coverage. Keep
 * must supply the coverage before For can return a texture. For searches the baked colours and
 * calls Bake when one is missing or too short; an empty result sends the caller back to the white
 * page.
 */
#include "render/GlyphTints.h"

#include <algorithm>

#include "render/GlyphPages.h"

GlyphTints::GlyphTints() = default;

GlyphTints::~GlyphTints() = default;

void GlyphTints::Keep(RenderDevice& device, PackedCoverage coverage, int width, int rows) {
    // Clearing first means that a size mismatch leaves nothing kept, rather than the previous
    // rows.
    Clear();
    if (width <= 0 || rows <= 0 || coverage.size() != static_cast<std::size_t>(width) * rows)
        return;
    device_ = &device;
    coverage_ = std::move(coverage);
    width_ = width;
    rows_ = rows;
    baked_.reserve(kMaxColours);
}

BakedGlyphs GlyphTints::GlyphsOf(const Baked& baked) {
    return {baked.page->texture(), baked.page->height()};
}

BakedGlyphs GlyphTints::For(std::uint32_t rgb, int rows) {
    rgb &= 0x00FFFFFFu;
    // White returns before the draw counter moves, so white text does not age the baked colours.
    if (!device_ || coverage_.empty() || rgb == 0x00FFFFFFu) return {};
    rows = std::clamp(rows, 1, rows_);
    ++draws_;
    for (Baked& baked : baked_) {
        if (baked.rgb != rgb) continue;
        baked.lastDraw = draws_;
        // Page heights are powers of two, so a colour first drawn with 40 rows gets 64 and is
        // baked again only when row 65 is needed, then at 128.
        if (baked.page->height() < rows) {
            std::unique_ptr<GlyphPage> taller = Bake(rgb, rows);
            if (!taller) return {};
            baked.page = std::move(taller);
        }
        return GlyphsOf(baked);
    }
    if (baked_.size() < static_cast<std::size_t>(kMaxColours)) {
        std::unique_ptr<GlyphPage> page = Bake(rgb, rows);
        if (!page) return {};
        baked_.push_back({rgb, std::move(page), draws_});
        return GlyphsOf(baked_.back());
    }
    Baked& oldest =
        *std::min_element(baked_.begin(), baked_.end(),
                          [](const Baked& a, const Baked& b) { return a.lastDraw < b.lastDraw; });
    // Colours drawn in turn every frame would otherwise be baked again and again.
    if (draws_ - oldest.lastDraw < kIdleDraws) return {};
    // The new page is baked before the old one is replaced, so a failure leaves the old colour
    // usable.
    std::unique_ptr<GlyphPage> page = Bake(rgb, rows);
    if (!page) return {};
    oldest = {rgb, std::move(page), draws_};
    return GlyphsOf(oldest);
}

std::unique_ptr<GlyphPage> GlyphTints::Bake(std::uint32_t rgb, int rows) const {
    const int height = GlyphPageHeight(rows);
    if (width_ > device_->MaxTextureWidth() || height > device_->MaxTextureHeight()) return nullptr;
    auto page = std::make_unique<GlyphPage>(*device_, width_, height);
    // The page may be taller than the font's rows; only rows that exist are uploaded, and For
    // never asks for more.
    const int filled = std::min(height, rows_);
    if (page->texture() == kNoTexture ||
        !UploadCoverage(*device_, page->texture(), 0, width_, filled, coverage_, rgb))
        return nullptr;
    return page;
}

void GlyphTints::ReleaseTextures() {
    baked_.clear();
}

void GlyphTints::Clear() {
    ReleaseTextures();
    coverage_ = {};
    width_ = rows_ = 0;
    device_ = nullptr;
}
