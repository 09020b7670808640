#include "render/Font.h"

#include <algorithm>

#include "platform/Trace.h"
#include "render/FontFaces.h"

namespace {

constexpr int kVerticesPerGlyph = 6;

// Integer a x b / c rounded half away from zero, as the font height has always been computed.
int MulDivRounded(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

}  // namespace

Font::Font(WStringView faceName, std::int32_t size, std::uint32_t flags)
    : faceName_(faceName), size_(size), flags_(flags) {}

Font::~Font() {
    ReleaseDeviceObjects();
    DeleteAtlas();
}

int Font::PixelSize() const {
    return MulDivRounded(size_, 96, 72);
}

AtlasResult Font::CreateAtlas(RenderDevice& device, const FontFaces& faces) {
    DeleteAtlas();
    const FaceChoice choice = faces.Match(faceName_, flags_ & kFontBold, flags_ & kFontItalic);
    if (!choice.face) return AtlasResult::NoFace;
    if (!choice.familyFound)
        Trace(u"font %s not found, using %s", faceName_, Utf8ToUtf16(choice.face->FamilyName()));

    const int side = AtlasSideFor(device.MaxTextureWidth());
    // A glyph row taller than the atlas could never be drawn.
    const int pixels = PixelSize();
    if (pixels < 1 || pixels > side || !choice.face->SetPixelSize(static_cast<float>(pixels))) {
        return AtlasResult::BadSize;
    }
    GlyphAtlas atlas;
    if (!BuildGlyphAtlas(*choice.face, choice.synthesis, side, atlas))
        return AtlasResult::RasterFailed;
    device_ = &device;
    atlasWidth_ = atlas.width;
    atlasHeight_ = atlas.height;
    atlasUsedHeight_ = atlas.usedHeight;
    atlasCoverage_ = std::move(atlas.coverage);
    if (!UploadAtlas()) {
        atlasCoverage_ = {};
        return AtlasResult::NoTexture;
    }
    textScale_ = 1.0f;
    spacing_ = atlas.spacing;
    texCoords_ = atlas.texCoords;
    ink_ = atlas.ink;
    return AtlasResult::Ok;
}

bool Font::RestoreDeviceObjects() {
    if (atlas_ == kNoTexture && !UploadAtlas()) return false;
    batch_.reserve(kGlyphsPerBatch * kVerticesPerGlyph);
    batchReady_ = true;
    return true;
}

void Font::ReleaseDeviceObjects() {
    batch_ = {};
    batchReady_ = false;
    DestroyAtlasTexture();
}

void Font::DeleteAtlas() {
    DestroyAtlasTexture();
    atlasCoverage_ = {};
}

// Only the rows that hold glyphs are converted and copied; the rest of a new texture is never
// sampled.
bool Font::UploadAtlas() {
    if (!device_ || atlasCoverage_.empty()) return false;
    atlas_ = device_->CreateTexture(atlasWidth_, atlasHeight_, nullptr);
    if (atlas_ == kNoTexture) return false;
    const std::vector<std::uint32_t> texels = AtlasTexels(atlasCoverage_);
    if (!device_->UpdateTexture(atlas_, {0, 0, atlasWidth_, atlasUsedHeight_}, texels.data())) {
        DestroyAtlasTexture();
        return false;
    }
    return true;
}

void Font::DestroyAtlasTexture() {
    if (device_ && atlas_ != kNoTexture) device_->DestroyTexture(atlas_);
    atlas_ = kNoTexture;
}

float Font::LineHeight() const {
    const GlyphTexRect& space = texCoords_[kFirstGlyphSlot];
    return (space.bottom - space.top) * static_cast<float>(atlasHeight_);
}

void Font::AppendGlyph(float x, float y, float w, float h, Color color, const GlyphTexRect& tex) {
    const Vertex topLeft{x, y, color, tex.left, tex.top};
    const Vertex topRight{x + w, y, color, tex.right, tex.top};
    const Vertex bottomLeft{x, y + h, color, tex.left, tex.bottom};
    const Vertex bottomRight{x + w, y + h, color, tex.right, tex.bottom};
    batch_.insert(batch_.end(), {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft});
    if (batch_.size() == kGlyphsPerBatch * kVerticesPerGlyph) FlushBatch();
}

void Font::FlushBatch() {
    if (batch_.empty()) return;
    device_->DrawTriangles(atlas_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0,
                           BlendMode::Alpha, ScaleFilter::Point);
    batch_.clear();
}

bool Font::DrawText(float x, float y, std::uint32_t argb, WStringView text, GlyphFilter only) {
    if (!device_ || atlas_ == kNoTexture || !batchReady_) return false;
    const Color color = Color::FromArgb(argb);
    const float lineHeight = LineHeight();
    const float width = static_cast<float>(atlasWidth_) / textScale_;
    const float height = static_cast<float>(atlasHeight_) / textScale_;
    const float lineStart = x;
    for (char16_t c : text) {
        if (c == u'\n') {
            x = lineStart;
            y += lineHeight;
            continue;
        }
        if (c < kFirstGlyphSlot) continue;
        const int slot = GlyphSlotOf(c);
        if (slot >= kGlyphSlotCount) {
            Trace(u"illegal char - greater than 511");
            continue;
        }
        const GlyphSpacing& spacing = spacing_[slot];
        const GlyphTexRect& tex = texCoords_[slot];
        x += static_cast<float>(spacing.a);
        if (c != u' ' && (!only || only(c))) {
            AppendGlyph(x, y, (tex.right - tex.left) * width, (tex.bottom - tex.top) * height,
                        color, tex);
        }
        x += static_cast<float>(spacing.b + spacing.c);
    }
    FlushBatch();
    return true;
}

GlyphInk Font::InkOf(WStringView line) const {
    GlyphInk rows{};
    for (char16_t c : line) {
        if (c < kFirstGlyphSlot) continue;
        const int slot = GlyphSlotOf(c);
        if (slot >= kGlyphSlotCount) continue;
        const GlyphInk& ink = ink_[slot];
        if (ink.top >= ink.bottom) continue;
        if (rows.top >= rows.bottom) {
            rows = ink;
            continue;
        }
        rows.top = std::min(rows.top, ink.top);
        rows.bottom = std::max(rows.bottom, ink.bottom);
    }
    return rows;
}

TextExtent Font::MeasureText(WStringView text) const {
    const float lineHeight = LineHeight();
    float height = lineHeight;
    int widest = 0, line = 0;
    for (char16_t c : text) {
        if (c == u'\n') {
            widest = std::max(widest, line);
            line = 0;
            height += lineHeight;
            continue;
        }
        if (c < kFirstGlyphSlot) continue;
        const int slot = GlyphSlotOf(c);
        if (slot >= kGlyphSlotCount) continue;
        const GlyphSpacing& spacing = spacing_[slot];
        line += spacing.a + spacing.b + spacing.c;
    }
    return {std::max(widest, line), static_cast<int>(height)};
}
