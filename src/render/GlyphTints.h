#pragma once
// A font's glyphs baked in the colours its text is drawn in. SDL's software renderer blends a
// colour-modulated texture about three times slower than a plain one, so on a device that says
// so (RenderDevice::PrefersBakedColours) text in a colour other than white draws from a copy of
// the font's rows whose texels carry the colour, each channel white times the colour as the
// renderer's modulation computes it; only the opacity is still modulated. A copy is made when a
// colour is first drawn and holds the font's rows down to the lowest glyph drawn in the colour so
// far (a power of two of them: most text needs only the first rows, where the letters of the
// Latin alphabet lie); a glyph further down makes it again, taller. The copies go with the
// device objects; a font keeps the coverage of its rows to bake from. The copies are glyph pages,
// and count as such (GlyphPageBytes).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RenderDevice.h"
#include "render/GlyphCoverage.h"

class GlyphPage;

struct BakedGlyphs {
    TextureId texture = kNoTexture;  // kNoTexture: draw from the white page, modulated
    int height = 0;                  // rows of the texture
};

class GlyphTints {
public:
    // Colours a font keeps baked at once; a further colour replaces one not drawn for a while,
    // or is drawn modulated.
    static constexpr int kMaxColours = 6;
    // Text draws of the font after which a baked colour not drawn since may be replaced.
    static constexpr long kIdleDraws = 1000;

    GlyphTints();
    ~GlyphTints();
    GlyphTints(const GlyphTints&) = delete;
    GlyphTints& operator=(const GlyphTints&) = delete;

    // The coverage of the font's rows, `width` texels a row, top row first, to bake from.
    void Keep(RenderDevice& device, PackedCoverage coverage, int width, int rows);
    // The rows baked in rgb (0xRRGGBB), at least the first `rows` of them, made on the first call
    // for the colour (or for that many rows); no texture when nothing is kept, the colour is
    // white, the device or the limit refuses.
    BakedGlyphs For(std::uint32_t rgb, int rows);
    // The baked textures go (a device reset or release); the coverage stays.
    void ReleaseTextures();
    // Textures and coverage go.
    void Clear();

    int BakedColours() const { return static_cast<int>(baked_.size()); }

private:
    struct Baked {
        std::uint32_t rgb = 0;
        std::unique_ptr<GlyphPage> page;
        long lastDraw = 0;
    };
    static BakedGlyphs GlyphsOf(const Baked& baked);
    std::unique_ptr<GlyphPage> Bake(std::uint32_t rgb, int rows) const;

    RenderDevice* device_ = nullptr;
    PackedCoverage coverage_;
    int width_ = 0, rows_ = 0;
    std::vector<Baked> baked_;
    long draws_ = 0;
};
