#pragma once
// Rasterising a font's 480 glyphs (slots 32 to 511) into one atlas picture, in slot order, row by
// row, with one empty column after every glyph and one empty row between rows. Each slot gets
// its spacing (A the space before the ink, B the ink width, C the space after it) and its
// rectangle in the atlas in 0..1 texture coordinates.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/FontFace.h"
#include "platform/RenderDevice.h"
#include "render/GlyphSlots.h"

struct GlyphSpacing {
    std::int32_t a = 0, b = 0, c = 0;
    friend bool operator==(const GlyphSpacing&, const GlyphSpacing&) = default;
};

struct GlyphTexRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The rows of a glyph's cell that hold ink, from top (the first) to bottom (one past the last);
// a glyph without ink has top equal to bottom.
struct GlyphInk {
    std::int16_t top = 0, bottom = 0;
};

struct GlyphAtlas {
    int width = 0, height = 0;
    std::array<GlyphSpacing, kGlyphSlotCount> spacing{};
    std::array<GlyphTexRect, kGlyphSlotCount> texCoords{};
    std::array<GlyphInk, kGlyphSlotCount> ink{};
    // The rows from the top that hold glyph cells; the rest of the atlas stays empty.
    int usedHeight = 0;
    std::vector<std::uint8_t> coverage;  // width x usedHeight, top row first
};

// The atlas side for a device whose largest texture is maxTextureSize wide (0 or less: no limit).
int AtlasSideFor(int maxTextureSize);

// The face must already be set to its pixel size. False when FreeType fails on a glyph or the
// face's line (ascender plus descender) is empty or taller than the atlas. A glyph wider than
// the atlas or far taller than its line is drawn as missing, with one trace for the atlas.
bool BuildGlyphAtlas(const FontFace& face, const GlyphSynthesis& synthesis, int side,
                     GlyphAtlas& atlas);

// Rewrites every glyph's cell as a device whose triangle filling samples by texel(span, pixel)
// (RenderDevice::QuadTexel) shows it, so that a glyph drawn one texel a pixel looks as it does
// drawn as two triangles.
void ResampleGlyphCells(GlyphAtlas& atlas, const RenderDevice& device);

// Atlas texels: no coverage is fully transparent, any other coverage v is the colour (white
// unless given, 0xRRGGBB) with alpha v.
std::vector<std::uint32_t> AtlasTexels(const std::vector<std::uint8_t>& coverage,
                                       std::uint32_t rgb = 0x00FFFFFFu);
