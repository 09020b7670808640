#include "render/GlyphTints.h"

#include <algorithm>

#include "render/GlyphAtlas.h"

namespace {

int PowerOfTwoAtLeast(int rows) {
    int height = 1;
    while (height < rows) height *= 2;
    return height;
}

}  // namespace

GlyphTints::~GlyphTints() {
    ReleaseTextures();
}

void GlyphTints::Keep(RenderDevice& device, std::vector<std::uint8_t> coverage, int width,
                      int rows) {
    Clear();
    if (width <= 0 || rows <= 0 || coverage.size() != static_cast<std::size_t>(width) * rows)
        return;
    device_ = &device;
    coverage_ = std::move(coverage);
    width_ = width;
    rows_ = rows;
    baked_.reserve(kMaxColours);
}

BakedGlyphs GlyphTints::For(std::uint32_t rgb) {
    rgb &= 0x00FFFFFFu;
    if (!device_ || coverage_.empty() || rgb == 0x00FFFFFFu) return {};
    ++draws_;
    for (Baked& baked : baked_) {
        if (baked.rgb != rgb) continue;
        baked.lastDraw = draws_;
        return baked.glyphs;
    }
    auto slot = baked_.end();
    if (baked_.size() < static_cast<std::size_t>(kMaxColours)) {
        slot = baked_.insert(baked_.end(), Baked{});
    } else {
        slot = std::min_element(baked_.begin(), baked_.end(), [](const Baked& a, const Baked& b) {
            return a.lastDraw < b.lastDraw;
        });
        // Colours drawn in turn every frame would otherwise be baked again and again.
        if (draws_ - slot->lastDraw < kIdleDraws) return {};
        device_->DestroyTexture(slot->glyphs.texture);
    }
    *slot = Baked{rgb, {}, draws_};
    if (!Bake(rgb, slot->glyphs)) {
        baked_.erase(slot);
        return {};
    }
    return slot->glyphs;
}

bool GlyphTints::Bake(std::uint32_t rgb, BakedGlyphs& glyphs) {
    const int height = PowerOfTwoAtLeast(rows_);
    if (width_ > device_->MaxTextureWidth() || height > device_->MaxTextureHeight()) return false;
    const std::vector<std::uint32_t> texels = AtlasTexels(coverage_, rgb);
    const TextureId texture = device_->CreateTexture(width_, height, nullptr);
    if (texture == kNoTexture) return false;
    if (!device_->UpdateTexture(texture, {0, 0, width_, rows_}, texels.data())) {
        device_->DestroyTexture(texture);
        return false;
    }
    glyphs = {texture, height};
    return true;
}

void GlyphTints::ReleaseTextures() {
    for (const Baked& baked : baked_)
        if (device_) device_->DestroyTexture(baked.glyphs.texture);
    baked_.clear();
}

void GlyphTints::Clear() {
    ReleaseTextures();
    coverage_ = {};
    width_ = rows_ = 0;
    device_ = nullptr;
}
