#include "scene/PolygonRegion.h"

namespace {

// Twice the signed area of the triangle (a, b, p): > 0 when p is left of the edge a -> b.
std::int64_t Side(const PolygonPoint& a, const PolygonPoint& b, std::int64_t px, std::int64_t py) {
    return (std::int64_t(b.x) - a.x) * (py - a.y) - (px - a.x) * (std::int64_t(b.y) - a.y);
}

}  // namespace

bool PolygonRegion::Contains(std::int32_t x, std::int32_t y) const {
    if (points_.size() < 3) return false;
    // Winding number of the edges around the point; an edge that starts at the point's row
    // counts as crossing it and one that ends there does not, so shared vertices count once.
    int winding = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const PolygonPoint& a = points_[i];
        const PolygonPoint& b = points_[(i + 1) % points_.size()];
        if (a.y <= y) {
            if (b.y > y && Side(a, b, x, y) > 0) ++winding;
        } else if (b.y <= y && Side(a, b, x, y) < 0) {
            --winding;
        }
    }
    return winding != 0;
}
