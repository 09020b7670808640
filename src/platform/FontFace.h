#pragma once
// TrueType and OpenType faces opened from bytes in memory and rasterised to 8-bit coverage
// (grayscale anti-aliasing, hinted). The engine's glyph atlases are made with it, and the asset
// generator sets text in pictures with it. A face keeps its own copy of the font bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One rasterised glyph. The pen stands on the baseline; the bitmap's top-left pixel lies
// `left` pixels right of the pen and `top` pixels above the baseline.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0, height = 0;
    int advance = 0;                     // pen advance in whole pixels
    std::vector<std::uint8_t> coverage;  // width x height, top row first, 0 empty to 255 full
};

// Styles a face lacks can be made from its outlines.
struct GlyphSynthesis {
    bool embolden = false;
    bool slant = false;
};

// The largest ink box, in whole pixels, that a caller can place. A damaged face can claim
// outlines thousands of pixels across; rasterising those would take minutes.
struct GlyphLimit {
    int width = 0;
    int height = 0;
};

enum class GlyphOutcome {
    Rendered,
    TooLarge,  // the outline's box exceeds the limit: the image holds the missing-glyph shape
               // when that one fits, else nothing
    Failed,    // FreeType failed
};

class FontFace {
public:
    // Null when the bytes hold no face FreeType can read, or one whose metrics are absurd (an em
    // square outside what fonts use, a bounding box or line far larger than the em).
    static std::unique_ptr<FontFace> Open(std::vector<std::uint8_t> bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    std::string FamilyName() const;  // "DejaVu Sans"
    std::string StyleName() const;   // "Book", "Bold Oblique"
    bool IsBold() const;
    bool IsItalic() const;

    // The em height in pixels (fractions allowed). False when the size is not usable.
    bool SetPixelSize(float pixels);
    // At the current size, whole pixels: the ascender above and the descender below the
    // baseline (both positive for ordinary faces).
    int Ascender() const;
    int Descender() const;

    // True when the face maps the character to a glyph of its own (not the missing-glyph box).
    bool HasGlyph(char32_t c) const;
    // Rasterises the character at the current size; a character the face lacks gives its
    // missing-glyph shape. False only when FreeType fails.
    bool RenderGlyph(char32_t c, const GlyphSynthesis& synthesis, GlyphImage& out) const;
    // The same, refusing before rasterising a glyph whose outline box exceeds the limit.
    GlyphOutcome RenderGlyphWithin(char32_t c, const GlyphSynthesis& synthesis, GlyphLimit limit,
                                   GlyphImage& out) const;
    // The kerning adjustment between two characters, whole pixels (0 for faces without kerning).
    int Kerning(char32_t left, char32_t right) const;

private:
    struct Handles;
    explicit FontFace(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};
