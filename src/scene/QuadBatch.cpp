/*
 * Collects quads as four vertices and six indices each in two arrays that grow together, then
 * hands both whole to the device. AddSquare only works out corners; AddQuad does the appending.
 */
#include "scene/QuadBatch.h"

void QuadBatch::Reserve(std::size_t quads) {
    vertices_.reserve(quads * 4);
    indices_.reserve(quads * 6);
}

void QuadBatch::AddQuad(const Vertex (&corners)[4]) {
    // Taken before the insert, because indices count from the start of the whole array: the second
    // quad has first = 4 and gives 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    const int quadIndices[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
    indices_.insert(indices_.end(), quadIndices, quadIndices + 6);
}

void QuadBatch::AddSquare(float x, float y, float size, Color color) {
    const float h = size * 0.5f;
    const Vertex corners[4] = {{x - h, y - h, color, 0.0f, 0.0f},
                               {x + h, y - h, color, 1.0f, 0.0f},
                               {x + h, y + h, color, 1.0f, 1.0f},
                               {x - h, y + h, color, 0.0f, 1.0f}};
    AddQuad(corners);
}

void QuadBatch::Draw(RenderDevice& device, TextureId texture, BlendMode blend,
                     ScaleFilter filter) const {
    if (vertices_.empty()) return;
    device.DrawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()), blend, filter);
}
