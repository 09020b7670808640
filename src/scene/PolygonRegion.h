#pragma once
// The click polygon of a scene object: points in view pixels, closed from the last point back
// to the first, filled under the nonzero winding rule.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct PolygonPoint {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};

using PolygonPoints = std::vector<PolygonPoint>;

class PolygonRegion {
public:
    explicit PolygonRegion(PolygonPoints points) : points_(std::move(points)) {}

    // Whether the pixel (x, y) lies inside; a pixel is tested at its top-left corner, so a
    // rectangle polygon includes its left and top edges and excludes its right and bottom ones.
    bool Contains(std::int32_t x, std::int32_t y) const;

private:
    PolygonPoints points_;
};
