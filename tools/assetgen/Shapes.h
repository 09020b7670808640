#pragma once
// Anti-aliased shapes on a Canvas. Coverage comes from a signed distance (negative inside) for
// the smooth shapes and from 4 x 4 samples for polygons.
#include <functional>
#include <vector>

#include "Canvas.h"

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Paints every pixel of the bounds with the coverage that `distance` gives: full inside, fading
// over `softness` pixels across the edge (1 for a crisp anti-aliased edge, more for a glow).
void FillByDistance(Canvas& canvas, Bounds bounds,
                    const std::function<float(float, float)>& distance, const Paint& paint,
                    float softness, Compose compose);

float RoundedRectDistance(float x, float y, float left, float top, float width, float height,
                          float radius);
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float PolylineDistance(float x, float y, const std::vector<Point>& points);

void FillPolygon(Canvas& canvas, const std::vector<Point>& points, const Paint& paint,
                 Compose compose);
