#pragma once
// A list of textured quads drawn with one triangle-list call. Particles write one quad each;
// the vertex and index arrays keep their capacity between frames, so a steady stream of
// particles draws without allocating.
#include <cstdint>
#include <vector>

#include "platform/RenderDevice.h"

// A colour or alpha component from 0..1 to a byte: 255 at 1 or more, 0 at 0 or less (and for a
// value that is not a number, as a damaged file may give), else rounded to the nearest step.
inline std::uint8_t UnitToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}

class QuadBatch {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    void Reserve(std::size_t quads);

    // Corners in view pixels in the order top-left, top-right, bottom-right, bottom-left; the
    // texture is spread over them.
    void AddQuad(const Vertex (&corners)[4]);
    // An axis-aligned square of side `size` centred on (x, y), the whole texture on it.
    void AddSquare(float x, float y, float size, Color color);

    std::size_t QuadCount() const { return vertices_.size() / 4; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }

    // Draws every quad in order with one call; nothing when empty.
    void Draw(RenderDevice& device, TextureId texture, BlendMode blend, ScaleFilter filter) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};
