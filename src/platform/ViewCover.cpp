#include "platform/ViewCover.h"

#include <algorithm>
#include <bit>

namespace {

// The corner of the rectangle from (left, top) to (right, bottom) that a vertex sits on: bit 0
// for the right side, bit 1 for the bottom; -1 when it is on none.
int CornerOf(const Vertex& v, float left, float top, float right, float bottom) {
    const bool onSide = v.x == left || v.x == right;
    const bool onEdge = v.y == top || v.y == bottom;
    if (!onSide || !onEdge) return -1;
    return (v.x == right ? 1 : 0) | (v.y == bottom ? 2 : 0);
}

}  // namespace

bool CoversWholeView(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     int viewWidth, int viewHeight) {
    const bool indexed = indices && indexCount > 0;
    if ((indexed ? indexCount : vertexCount) != 6) return false;
    const auto corner = [&](int i) -> const Vertex* {
        const int at = indexed ? indices[i] : i;
        return at >= 0 && at < vertexCount ? &vertices[at] : nullptr;
    };
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 6; ++i) {
        const Vertex* v = corner(i);
        if (!v) return false;
        left = i == 0 ? v->x : std::min(left, v->x);
        right = i == 0 ? v->x : std::max(right, v->x);
        top = i == 0 ? v->y : std::min(top, v->y);
        bottom = i == 0 ? v->y : std::max(bottom, v->y);
    }
    if (!(left <= 0 && top <= 0 && right >= float(viewWidth) && bottom >= float(viewHeight)))
        return false;
    // Each triangle takes three different corners; together they cover the rectangle when the
    // corners they leave out are opposite each other, so that they share one diagonal.
    int missing[2];
    for (int triangle = 0; triangle < 2; ++triangle) {
        int seen = 0;
        for (int i = 0; i < 3; ++i) {
            const int at = CornerOf(*corner(triangle * 3 + i), left, top, right, bottom);
            if (at < 0 || (seen & (1 << at))) return false;
            seen |= 1 << at;
        }
        missing[triangle] = std::countr_zero(unsigned(~seen & 0xF));
    }
    return (missing[0] ^ missing[1]) == 3;
}
