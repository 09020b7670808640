/*
 * Rasterises shapes onto a Canvas in two ways. FillByDistance asks a distance function at each
 * pixel centre and turns the answer into coverage; the rounded rectangle, ellipse and polyline
 * functions give such distances. FillPolygon instead counts sample points inside the outline. Both
 * clip to the canvas first, then pass the paint's colour and the coverage to Canvas::Put, skipping
 * pixels with none.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

void FillByDistance(Canvas& canvas, Bounds b, const std::function<float(float, float)>& distance,
                    const Paint& paint, float softness, Compose compose) {
    // Coverage ends half the softness outside the edge, so this margin cuts off no part of the
    // fade.
    const float grow = softness + 1;
    const int x0 = std::max(0, int(std::floor(b.left - grow)));
    const int y0 = std::max(0, int(std::floor(b.top - grow)));
    const int x1 = std::min(canvas.width(), int(std::ceil(b.right + grow)));
    const int y1 = std::min(canvas.height(), int(std::ceil(b.bottom + grow)));
    // Keeps the division below finite: a softness of 0 gives a hard edge.
    const float soft = std::max(softness, 0.001f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = distance(px, py);
            // The edge itself gets one half. With a softness of 4, a pixel 1 outside gets 0.5 -
            // 1/4 = 0.25, and one 2 outside gets nothing.
            const float coverage = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Rgba c = paint(px, py);
            canvas.Put(x, y, c, coverage, compose);
        }
    }
}

float RoundedRectDistance(float x, float y, float left, float top, float width, float height,
                          float radius) {
    // A corner can't exceed half the shorter side: 10 x 4 with radius 9 uses 2. Width and height
    // must not be negative, or the clamp's limits would cross.
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    const float cx = left + width / 2, cy = top + height / 2;
    // Symmetry folds the point into one quadrant, measured from the centre of that corner's arc.
    const float qx = std::abs(x - cx) - (width / 2 - radius);
    const float qy = std::abs(y - cy) - (height / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The first term measures outwards, the second is negative inside. At the centre of a 10 x 10
    // square with radius 2, both q are -3, giving 0 - 3 - 2 = -5.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation, exact for circles and close enough for soft art.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float k = std::sqrt(dx * dx + dy * dy);
    // Both radii must be above 0. With radii 10 and 5, a point 20 to the right of the centre has k
    // = 2 and gets 5, though the edge is 10 away.
    return (k - 1) * std::min(rx, ry);
}

float PolylineDistance(float x, float y, const std::vector<Point>& points) {
    // Fewer than two points leave this huge distance, so nothing is painted.
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        const float vx = b.x - a.x, vy = b.y - a.y;
        const float len2 = vx * vx + vy * vy;
        // The nearest place on the segment, as a fraction from a to b; a segment of no length
        // counts as its point a.
        float t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - (a.x + t * vx), y - (a.y + t * vy)));
    }
    return best;
}

namespace {

// Nonzero winding: overlapping parts wound the same way stay filled. Each edge takes in its upper
// end but not its lower, so a ray through a shared corner doesn't count it twice.
bool InsidePolygon(float x, float y, const std::vector<Point>& p) {
    int winding = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const Point a = p[j], b = p[i];
        const float cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y) {
            if (b.y > y && cross > 0) ++winding;
        } else if (b.y <= y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

}  // namespace

void FillPolygon(Canvas& canvas, const std::vector<Point>& points, const Paint& paint,
                 Compose compose) {
    if (points.size() < 3) return;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int x0 = std::max(0, int(std::floor(left))),
              x1 = std::min(canvas.width(), int(std::ceil(right)));
    const int y0 = std::max(0, int(std::floor(top))),
              y1 = std::min(canvas.height(), int(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    inside += InsidePolygon(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4, points);
            if (!inside) continue;
            // The colour is taken once at the pixel centre, even when only other samples lie
            // inside; 8 of 16 inside gives coverage 0.5.
            const Rgba c = paint(x + 0.5f, y + 0.5f);
            canvas.Put(x, y, c, inside / 16.0f, compose);
        }
    }
}
