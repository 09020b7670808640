/*
 * Wraps one FreeType face and turns characters into coverage bitmaps. Open checks the font before
 * handing out an object; SetPixelSize then sets the size that metrics, glyphs and kerning are
 * measured at. Rendering goes through LoadGlyph, Fits and Rasterise, which pass the glyph along in
 * the face's single glyph slot, so each load replaces the one before and one face cannot render
 * two glyphs at once. FreeType's 26.6 fixed-point values, 64 units to the pixel, are rounded to
 * whole pixels on the way out.
 */
#include "platform/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

// Each face has its own library instance, so faces never share FreeType state.
struct FontFace::Handles {
    std::vector<std::uint8_t> bytes;  // FreeType reads the face from here for its whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes before the library that owns it, and the bytes are freed only after this body
    // has run. Null handles are skipped, so a half-finished Open cleans up here too.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Rounds up: 64 units give 1 pixel, 65 give 2.
int CeilPixels(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}
// The shift rounds towards minus infinity, so -1 gives -1 and not 0.
int FloorPixels(FT_Pos v) {
    return static_cast<int>(v >> 6);
}
// Rounds to the nearest pixel: 95 gives 1, 96 gives 2.
int RoundPixels(FT_Pos v) {
    return static_cast<int>((v + 32) >> 6);
}

// Real faces keep their bounding box and line within a few ems; a damaged one can claim hundreds.
constexpr FT_Long kMaxExtentInEms = 64;
constexpr FT_UShort kMinUnitsPerEm = 16;
constexpr FT_UShort kMaxUnitsPerEm = 16384;

// Checks the face in font units, before any scaling. With an em of 2048 the box and line values
// may reach 131072 either way; an inverted box is refused as well.
bool HasSaneMetrics(const FT_FaceRec& face) {
    const FT_Long em = face.units_per_EM;
    if (em < kMinUnitsPerEm || em > kMaxUnitsPerEm) return false;
    const FT_BBox& box = face.bbox;
    if (box.xMin > box.xMax || box.yMin > box.yMax) return false;
    const FT_Long limit = kMaxExtentInEms * em;
    for (const FT_Long v : {box.xMin, box.yMin, box.xMax, box.yMax, FT_Long(face.ascender),
                            FT_Long(face.descender), FT_Long(face.height)}) {
        if (v < -limit || v > limit) return false;
    }
    return true;
}

// Loads a glyph's outline at the current size with the synthesised styles applied.
bool LoadGlyph(FT_Face face, FT_UInt index, const GlyphSynthesis& synthesis) {
    // Embedded bitmaps are skipped because the slant and embolden steps and the size check work on
    // outlines.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The styles change the outline itself, so the box that Fits measures afterwards includes
        // the extra width.
        if (synthesis.slant) FT_GlyphSlot_Oblique(slot);
        if (synthesis.embolden) FT_GlyphSlot_Embolden(slot);
    }
    return true;
}

// Whether the loaded outline's pixel box lies within the limit. Measured in doubles: a damaged
// outline's coordinates can lie near the ends of FT_Pos.
bool Fits(const FT_GlyphSlot slot, GlyphLimit limit) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    FT_BBox box;
    // The control box also covers the curves' off-curve points, so it can be larger than the ink
    // but not smaller. Edges round outwards: x from -10 to 130 units spans pixels -1 to 3, a width
    // of 4.
    FT_Outline_Get_CBox(&slot->outline, &box);
    const double width = std::ceil(double(box.xMax) / 64.0) - std::floor(double(box.xMin) / 64.0);
    const double height = std::ceil(double(box.yMax) / 64.0) - std::floor(double(box.yMin) / 64.0);
    return width <= limit.width && height <= limit.height;
}

bool Rasterise(FT_GlyphSlot slot, GlyphImage& out) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph such as a space has no pixels to check, so its mode does not matter.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.width > 0) return false;

    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    // Set before the early return below, so a blank glyph still moves the pen while its coverage
    // stays empty.
    out.advance = RoundPixels(slot->advance.x);
    // A glyph with rows but no columns has no buffer to copy from.
    if (out.width == 0 || out.height == 0) return true;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    // Copied row by row because FreeType's pitch can differ from the width, while coverage is
    // packed without padding.
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(row) * out.width, source,
                    static_cast<std::size_t>(out.width));
    }
    return true;
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// Defined here, where Handles is a complete type that unique_ptr can delete.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    auto handles = std::make_unique<Handles>();
    // FreeType does not copy the font, so the bytes move to their lasting place before the face is
    // opened on them.
    handles->bytes = std::move(bytes);
    if (FT_Init_FreeType(&handles->library) != 0) return nullptr;
    if (FT_New_Memory_Face(handles->library, handles->bytes.data(),
                           static_cast<FT_Long>(handles->bytes.size()), 0, &handles->face) != 0) {
        // Leaves the destructor no face to release; it then frees just the library.
        handles->face = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(handles->face) || !HasSaneMetrics(*handles->face)) return nullptr;
    FT_Select_Charmap(handles->face, FT_ENCODING_UNICODE);
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

std::string FontFace::FamilyName() const {
    const char* name = handles_->face->family_name;
    return name ? name : "";
}

std::string FontFace::StyleName() const {
    const char* name = handles_->face->style_name;
    return name ? name : "";
}

bool FontFace::IsBold() const {
    return handles_->face->style_flags & FT_STYLE_FLAG_BOLD;
}
bool FontFace::IsItalic() const {
    return handles_->face->style_flags & FT_STYLE_FLAG_ITALIC;
}

bool FontFace::SetPixelSize(float pixels) {
    // Written as a negated range so that NaN fails too.
    if (!(pixels >= 1.0f && pixels <= 4096.0f)) return false;
    // At 72 dpi a point is a pixel, so 12.5 pixels becomes 800 units.
    const auto size26 = static_cast<FT_F26Dot6>(std::lround(pixels * 64.0f));
    return FT_Set_Char_Size(handles_->face, 0, size26, 72, 72) == 0;
}

int FontFace::Ascender() const {
    const FT_Size size = handles_->face->size;
    // Rounded away from the baseline, as is the descender, so the whole line fits: 781 units give
    // 13 pixels.
    return size ? CeilPixels(size->metrics.ascender) : 0;
}

int FontFace::Descender() const {
    const FT_Size size = handles_->face->size;
    // FreeType's descender is negative below the baseline: -190 units floor to -3 and return 3.
    return size ? -FloorPixels(size->metrics.descender) : 0;
}

bool FontFace::HasGlyph(char32_t c) const {
    // Index 0 is the missing-glyph shape.
    return FT_Get_Char_Index(handles_->face, c) != 0;
}

bool FontFace::RenderGlyph(char32_t c, const GlyphSynthesis& synthesis, GlyphImage& out) const {
    constexpr int kAny = std::numeric_limits<int>::max();
    return RenderGlyphWithin(c, synthesis, {kAny, kAny}, out) == GlyphOutcome::Rendered;
}

GlyphOutcome FontFace::RenderGlyphWithin(char32_t c, const GlyphSynthesis& synthesis,
                                         GlyphLimit limit, GlyphImage& out) const {
    // Clears what an earlier call left, so a failed load returns an empty image.
    out = GlyphImage();
    FT_Face face = handles_->face;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (!LoadGlyph(face, index, synthesis)) return GlyphOutcome::Failed;
    if (Fits(face->glyph, limit)) {
        return Rasterise(face->glyph, out) ? GlyphOutcome::Rendered : GlyphOutcome::Failed;
    }
    // Drawn as missing: the missing-glyph shape (index 0) when that one fits, else nothing.
    const bool missingShape = index != 0 && LoadGlyph(face, 0, synthesis) &&
                              Fits(face->glyph, limit) && Rasterise(face->glyph, out);
    // Rasterise may fail after the image was passed to it, so the image is reset to empty.
    if (!missingShape) out = GlyphImage();
    return GlyphOutcome::TooLarge;
}

int FontFace::Kerning(char32_t left, char32_t right) const {
    FT_Face face = handles_->face;
    if (!FT_HAS_KERNING(face)) return 0;
    // The default mode gives a distance scaled to the current size; a negative result draws the
    // pair together.
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return RoundPixels(delta.x);
}
