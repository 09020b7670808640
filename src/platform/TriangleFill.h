#pragma once
// Textured triangles filled straight into 32-bit pixels, for the software renderer: the same
// pixels its own triangle fill gives (corners at whole pixels, one texel at the nearest place,
// the top-left rule, the same rounding of modulation and blending), without its cost of two
// divisions and a general blend per pixel.
#include <cstdint>

#include "platform/RenderDevice.h"

// Pixels as 0xAARRGGBB words, `pitch` words a row. On a target without alpha the top byte
// means nothing: it is blended as alpha all the same.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

struct Texels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Whether the fill takes this triangle: one colour at its corners and not half of an upright
// rectangle, which the renderer copies as a rectangle instead.
bool FillsTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

// Whether a triangle list is one the renderer would draw at all: whole triangles, indices inside
// the vertices, texture coordinates within 0..1 and corners near the view.
bool TriangleListFits(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);

// Fills one triangle of `texels` into `target`, moved by (originX, originY) and kept inside
// `clip` and the target, blended by `blend` (Alpha or Additive). False, having drawn nothing, for
// a triangle too large for the fill's arithmetic: the renderer draws those.
bool FillTexturedTriangle(const PixelTarget& target, const IntRect& clip, const Texels& texels,
                          const Vertex& a, const Vertex& b, const Vertex& c, int originX,
                          int originY, BlendMode blend);
