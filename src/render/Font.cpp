#include "render/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/Trace.h"
#include "render/FontFaces.h"
#include "render/GlyphCoverage.h"
#include "render/GlyphPages.h"

namespace {

constexpr int kVerticesPerGlyph = 6;

// Integer a x b / c rounded half away from zero, as the font height has always been computed.
int MulDivRounded(int a, int b, int c) {
    // The product is formed in 64 bits, so two large ints cannot overflow it.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Integer division cuts toward zero, so adding half rounds correctly only for a product of 0
    // or more; a negative one is negated, rounded and negated back.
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
    // A size of 11 gives (1056 + 36) / 72 = 15 pixels, the nearest whole number to 14.67.
    return MulDivRounded(size_, 96, 72);
}

AtlasResult Font::CreateAtlas(RenderDevice& device, const FontFaces& faces) {
    const AtlasResult result = RasteriseGlyphs(device, faces);
    if (result != AtlasResult::Ok) return result;
    Font* self = this;
    ShareGlyphPages(device, std::span<Font* const>(&self, 1));
    if (page_) return AtlasResult::Ok;
    DeleteAtlas();
    faces_ = nullptr;
    return AtlasResult::NoTexture;
}

AtlasResult Font::RasteriseGlyphs(RenderDevice& device, const FontFaces& faces) {
    DeleteAtlas();
    device_ = &device;
    faces_ = &faces;
    const AtlasResult result = Rasterise();
    if (result != AtlasResult::Ok) faces_ = nullptr;
    return result;
}

// The face is chosen anew each time: a face of the archives is open only while it rasterises.
AtlasResult Font::Rasterise() {
    const FaceChoice choice = faces_->Match(faceName_, flags_ & kFontBold, flags_ & kFontItalic);
    if (!choice.face) return AtlasResult::NoFace;
    if (!choice.familyFound)
        Trace(u"font %s not found, using %s", faceName_, Utf8ToUtf16(choice.face->FamilyName()));
    const AtlasResult result = RasteriseFrom(*choice.face, choice.synthesis);
    faces_->LetGo(choice.face);
    return result;
}

AtlasResult Font::RasteriseFrom(FontFace& face, const GlyphSynthesis& synthesis) {
    const int side = AtlasSideFor(device_->MaxTextureWidth());
    // A glyph row taller than the atlas could never be drawn.
    const int pixels = PixelSize();
    if (pixels < 1 || pixels > side || !face.SetPixelSize(static_cast<float>(pixels))) {
        return AtlasResult::BadSize;
    }
    auto atlas = std::make_unique<GlyphAtlas>();
    if (!BuildGlyphAtlas(face, synthesis, side, *atlas)) return AtlasResult::RasterFailed;
    // Glyphs are drawn as rectangle copies, one texel a pixel; they are to look as they do
    // filled as triangles.
    ResampleGlyphCells(*atlas, *device_);
    waiting_ = std::move(atlas);
    return AtlasResult::Ok;
}

int Font::WaitingRows() const {
    return waiting_ ? waiting_->usedHeight : 0;
}

bool Font::PlaceAtlas(std::shared_ptr<GlyphPage> page, int top) {
    if (!waiting_ || !page || page->texture() == kNoTexture) return false;
    GlyphAtlas& atlas = *waiting_;
    if (atlas.width != page->width() || top < 0 || top + atlas.usedHeight > page->height())
        return false;
    std::size_t read = 0;
    const auto next = [&atlas, &read](std::span<std::uint8_t> out) {
        std::copy_n(atlas.coverage.begin() + static_cast<std::ptrdiff_t>(read), out.size(),
                    out.begin());
        read += out.size();
    };
    if (!UploadCoverage(page->device(), page->texture(), top, atlas.width, atlas.usedHeight, next))
        return false;
    // The same texels as in an atlas of the font's own, so the same coordinates once moved down
    // by the rows above them; with sides that are powers of two all of this is exact.
    const float side = static_cast<float>(atlas.height);
    const float height = static_cast<float>(page->height());
    for (int slot = 0; slot < kGlyphSlotCount; ++slot) {
        const GlyphTexRect& own = atlas.texCoords[slot];
        texCoords_[slot] = {own.left, (std::round(own.top * side) + top) / height, own.right,
                            (std::round(own.bottom * side) + top) / height};
    }
    atlasWidth_ = page->width();
    atlasHeight_ = page->height();
    textScale_ = 1.0f;
    spacing_ = atlas.spacing;
    ink_ = atlas.ink;
    page->TakeRowsUpTo(top + atlas.usedHeight);
    pageTop_ = top;
    copiesOneTexelAPixel_ = page->device().PrefersBakedColours();
    if (page->device().PrefersBakedColours())
        tints_.Keep(page->device(), PackedCoverage(atlas.coverage), atlas.width, atlas.usedHeight);
    page_ = std::move(page);
    waiting_.reset();
    return true;
}

bool Font::RasteriseGlyphsAgain() {
    if (page_ || waiting_ || !faces_ || !device_) return false;
    return Rasterise() == AtlasResult::Ok;
}

TextureId Font::Atlas() const {
    return page_ ? page_->texture() : kNoTexture;
}

bool Font::RestoreDeviceObjects() {
    if (!page_) {
        // Glyphs that are already waiting are used as they are; only a font with neither page nor
        // waiting glyphs is rasterised again.
        if (!waiting_ && !RasteriseGlyphsAgain()) return false;
        Font* self = this;
        ShareGlyphPages(*device_, std::span<Font* const>(&self, 1));
        if (!page_) return false;
    }
    // Room for 50 x 6 = 300 vertices, the size at which AppendGlyph flushes, so the batch does not
    // grow while drawing.
    batch_.reserve(kGlyphsPerBatch * kVerticesPerGlyph);
    batchReady_ = true;
    return true;
}

void Font::ReleaseDeviceObjects() {
    batch_ = {};
    batchReady_ = false;
    tints_.Clear();
    page_.reset();
}

void Font::DeleteAtlas() {
    tints_.Clear();
    page_.reset();
    waiting_.reset();
}

float Font::LineHeight() const {
    // The cell height in page rows, read from one slot and used for every line; it is 0 until
    // glyphs have been placed.
    const GlyphTexRect& space = texCoords_[kFirstGlyphSlot];
    return (space.bottom - space.top) * static_cast<float>(atlasHeight_);
}

// The two triangles meet on the diagonal from the top-left to the bottom-right corner: SDL's
// software renderer draws such an upright quad as one rectangle copy, several times faster than
// two triangles (the atlas's cells are resampled to look the same either way, see
// RenderDevice::QuadTexel); accelerated renderers draw either form alike.
void Font::AppendGlyph(float x, float y, float w, float h, Color color, GlyphTexRect tex) {
    tex.top = tex.top * vScale_ + vShift_;
    tex.bottom = tex.bottom * vScale_ + vShift_;
    const Vertex topLeft{x, y, color, tex.left, tex.top};
    const Vertex topRight{x + w, y, color, tex.right, tex.top};
    const Vertex bottomLeft{x, y + h, color, tex.left, tex.bottom};
    const Vertex bottomRight{x + w, y + h, color, tex.right, tex.bottom};
    batch_.insert(batch_.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
    if (batch_.size() == kGlyphsPerBatch * kVerticesPerGlyph) FlushBatch();
}

void Font::FlushBatch() {
    if (batch_.empty()) return;
    device_->DrawTriangles(batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                           0, BlendMode::Alpha, ScaleFilter::Point);
    batch_.clear();
}

int Font::RowsReached(WStringView text) const {
    float bottom = 0;
    for (char16_t c : text) {
        if (c < kFirstGlyphSlot) continue;
        const int slot = GlyphSlotOf(c);
        if (slot < kGlyphSlotCount) bottom = std::max(bottom, texCoords_[slot].bottom);
    }
    return static_cast<int>(std::lround(bottom * static_cast<float>(atlasHeight_))) - pageTop_;
}

Color Font::ChooseTexture(std::uint32_t argb, WStringView text, bool mayBake) {
    const Color color = Color::FromArgb(argb);
    batchTexture_ = page_->texture();
    vScale_ = 1.0f;
    vShift_ = 0.0f;
    if ((argb & 0x00FFFFFFu) == 0x00FFFFFFu || !mayBake) return color;
    const BakedGlyphs baked = tints_.For(argb, RowsReached(text));
    if (baked.texture == kNoTexture) return color;
    // The same texel rows, counted from the top of the font's own rows; every factor is a power
    // of two, so the coordinates stay exact.
    const float rows = static_cast<float>(baked.height);
    batchTexture_ = baked.texture;
    vScale_ = static_cast<float>(atlasHeight_) / rows;
    vShift_ = -static_cast<float>(pageTop_) / rows;
    return {255, 255, 255, color.a};
}

bool Font::DrawText(float x, float y, std::uint32_t argb, WStringView text, GlyphFilter only,
                    bool mayBake) {
    if (!device_ || !page_ || !batchReady_) return false;
    const Color color = ChooseTexture(argb, text, mayBake);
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
        GlyphTexRect tex = texCoords_[slot];
        x += static_cast<float>(spacing.a);
        if (c != u' ' && (!only || only(c))) {
            float top = 0;
            if (copiesOneTexelAPixel_) {
                // Only the rows with ink: the clear rows above and below would blend nothing.
                // Resampling can move the last ink row one row down.
                const GlyphInk& ink = ink_[slot];
                if (ink.top >= ink.bottom) {
                    x += static_cast<float>(spacing.b + spacing.c);
                    continue;
                }
                const float cell = (tex.bottom - tex.top) * height;
                top = static_cast<float>(ink.top);
                const float bottom = std::min(static_cast<float>(ink.bottom + 1), cell);
                const float cellTop = tex.top;
                tex.top = cellTop + top / height;
                tex.bottom = cellTop + bottom / height;
            }
            AppendGlyph(x, y + top, (tex.right - tex.left) * width, (tex.bottom - tex.top) * height,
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
        // The first character with ink replaces the empty range; merging with its 0 to 0 would
        // pull the top up to 0. After that, rows 8 to 20 and 12 to 25 join to 8 to 25.
        if (rows.top >= rows.bottom) {
            rows = ink;
            continue;
        }
        rows.top = std::min(rows.top, ink.top);
        rows.bottom = std::max(rows.bottom, ink.bottom);
    }
    return rows;
}

// Skips the same characters and adds the same spacing as DrawText, so the two must change
// together. Empty text measures 0 wide and one line high, and a newline at the end adds a further
// line.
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
    // The last line has no newline after it to record its width, so it is compared here.
    return {std::max(widest, line), static_cast<int>(height)};
}
