#include "platform/TriangleFill.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Corners are kept in half pixels, so that a pixel's centre lies on whole numbers.
constexpr int kHalves = 2;
// Corners farther out than this are left to the renderer (and its own limits); nearer ones keep
// every sum of a row in 32 bits.
constexpr float kFarthestCorner = 4096.0f;

struct Point {
    std::int64_t x = 0, y = 0;
};

// (b - a) x (c - a): positive when a, b, c turn clockwise on the screen.
std::int64_t Cross(const Point& a, const Point& b, std::int64_t cx, std::int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// A pixel centre exactly on an edge belongs to the triangle only on a top or left edge, so that
// triangles sharing the edge cover it once.
bool IsTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(value / divisor) for a divisor > 0, without the slow 64-bit division: a guess from the
// divisor's inverse (off by one at most for the magnitudes here), then corrected exactly.
class Divisor {
public:
    explicit Divisor(std::int64_t divisor) : divisor_(divisor), inverse_(1.0 / divisor) {}
    std::int64_t Value() const { return divisor_; }
    std::int64_t Floor(std::int64_t value) const {
        std::int64_t quotient = static_cast<std::int64_t>(std::floor(value * inverse_));
        std::int64_t rest = value - quotient * divisor_;
        while (rest < 0) {
            --quotient;
            rest += divisor_;
        }
        while (rest >= divisor_) {
            ++quotient;
            rest -= divisor_;
        }
        return quotient;
    }

private:
    std::int64_t divisor_;
    double inverse_;
};

// floor(value / divisor) while the value grows by a fixed step, stepped without dividing:
// value = quotient * divisor + rest with 0 <= rest < divisor.
class SteppedQuotient {
public:
    SteppedQuotient(std::int64_t value, std::int64_t step, const Divisor& divisor)
        : quotient_(divisor.Floor(value)),
          rest_(value - quotient_ * divisor.Value()),
          stepQuotient_(divisor.Floor(step)),
          stepRest_(step - stepQuotient_ * divisor.Value()),
          divisor_(divisor.Value()) {}
    std::int64_t Value() const { return quotient_; }
    void Next() {
        quotient_ += stepQuotient_;
        rest_ += stepRest_;
        const std::int64_t carry = rest_ >= divisor_ ? 1 : 0;
        rest_ -= carry * divisor_;
        quotient_ += carry;
    }

private:
    std::int64_t quotient_, rest_, stepQuotient_, stepRest_, divisor_;
};

// A texel coordinate in 32.32 fixed point, rounded up: ceil(value * 2^32 / divisor). Stepped by
// such steps over n pixels it stays above the exact coordinate by less than n * 2^-32, which
// keeps its whole part exact while that is below 1 / divisor (the exact one's distance to the
// next whole texel).
constexpr int kFixedBits = 32;
std::int64_t FixedCeil(std::int64_t value, const Divisor& divisor) {
    const std::int64_t quotient = divisor.Floor(value);
    const std::uint64_t rest = static_cast<std::uint64_t>(value - quotient * divisor.Value());
    const std::uint64_t d = static_cast<std::uint64_t>(divisor.Value());
    return quotient * (std::int64_t{1} << kFixedBits) +
           static_cast<std::int64_t>(((rest << kFixedBits) + d - 1) / d);
}

// Four pixels' channels as bytes, and two pixels' in 16-bit lanes, in the order of their 32-bit
// words' bytes.
using Words = std::uint32_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using HalfBytes = std::uint8_t __attribute__((vector_size(8)));
using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr int kAlphaLane = std::endian::native == std::endian::little ? 3 : 0;
constexpr int kGroup = 4;  // pixels a step

// The first two pixels' bytes, and the last two's, in lanes.
Lanes WidenLow(Bytes bytes) {
#if defined(__SSE2__)
    return (Lanes)_mm_unpacklo_epi8((__m128i)bytes, _mm_setzero_si128());
#else
    return __builtin_convertvector(
        (HalfBytes)__builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7), Lanes);
#endif
}

Lanes WidenHigh(Bytes bytes) {
#if defined(__SSE2__)
    return (Lanes)_mm_unpackhi_epi8((__m128i)bytes, _mm_setzero_si128());
#else
    return __builtin_convertvector(
        (HalfBytes)__builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15), Lanes);
#endif
}

// Both halves back to bytes, every lane being at most 255.
Bytes Narrow(Lanes low, Lanes high) {
#if defined(__SSE2__)
    return (Bytes)_mm_packus_epi16((__m128i)low, (__m128i)high);
#else
    const HalfBytes l = __builtin_convertvector(low, HalfBytes);
    const HalfBytes h = __builtin_convertvector(high, HalfBytes);
    return __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
#endif
}

// v / 255 in each lane, for v up to 255 * 255: (v * 0x8081) >> 23.
Lanes Div255(Lanes v) {
#if defined(__SSE2__)
    return (Lanes)_mm_srli_epi16(_mm_mulhi_epu16((__m128i)v, _mm_set1_epi16(-0x7F7F)), 7);
#else
    return (v + 1 + (v >> 8)) >> 8;
#endif
}

Bytes AddSaturated(Bytes a, Bytes b) {
#if defined(__SSE2__)
    return (Bytes)_mm_adds_epu8((__m128i)a, (__m128i)b);
#else
    const Bytes sum = a + b;
    return sum | (Bytes)(sum < a);
#endif
}

Lanes AlphaOf(Lanes v) {
    constexpr int a = kAlphaLane, b = kAlphaLane + 4;
    return __builtin_shufflevector(v, v, a, a, a, a, b, b, b, b);
}

// Bytes of all ones where the colour is, zero at alpha; and the same in lanes.
Bytes ColourBytes() {
    Words words = {0, 0, 0, 0};
    words = ~words;
    Bytes bytes = (Bytes)words;
    for (int i = kAlphaLane; i < 16; i += 4) bytes[i] = 0;
    return bytes;
}

Lanes ColourLanes() {
    Lanes lanes = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    lanes[kAlphaLane] = lanes[kAlphaLane + 4] = 0;
    return lanes;
}

// Two texels multiplied by the tint, then their colour by their alpha: the renderer's own
// arithmetic, rounding down at each step. `alpha` is left with the tinted alpha in every lane.
// A white tint leaves a texel as it is (t * 255 / 255 is t), so it is not multiplied.
template <bool kTinted>
Lanes Premultiplied(Lanes texels, Lanes tint, Lanes& alpha) {
    Lanes tinted = texels;
    if constexpr (kTinted) tinted = Div255(texels * tint);
    alpha = AlphaOf(tinted);
    return Div255(tinted * alpha);
}

// Four texels tinted and premultiplied, then added to the pixels (which keep their alpha) or
// laid over them.
template <bool kAdditive, bool kTinted>
[[gnu::always_inline]] inline Bytes Blend(Bytes texels, Bytes pixels, Lanes tint) {
    Lanes lowAlpha, highAlpha;
    const Lanes low = Premultiplied<kTinted>(WidenLow(texels), tint, lowAlpha);
    const Lanes high = Premultiplied<kTinted>(WidenHigh(texels), tint, highAlpha);
    if constexpr (kAdditive) {
        return AddSaturated(Narrow(low, high) & ColourBytes(), pixels);
    } else {
        const Lanes colour = ColourLanes();
        const auto over = [&](Lanes source, Lanes alpha, Lanes under) {
            return ((source & colour) | (alpha & ~colour)) + Div255((255 - alpha) * under);
        };
        return Narrow(over(low, lowAlpha, WidenLow(pixels)),
                      over(high, highAlpha, WidenHigh(pixels)));
    }
}

// A texel coordinate and its step a pixel, in 32.32 fixed point.
struct TexelWalk {
    std::int64_t u, v, uStep, vStep;
};

// A row's texels four at a time.
class TexelGroups {
public:
    TexelGroups(const Texels& texels, const TexelWalk& walk)
        : pixels_(texels.pixels), pitch_(texels.pitch), walk_(walk) {}
    Words Next() {
        const std::int64_t u = walk_.u, v = walk_.v, du = walk_.uStep, dv = walk_.vStep;
        // Each place from the group's first, so that the walk steps once a group.
        const Words group = {Texel(u, v), Texel(u + du, v + dv), Texel(u + 2 * du, v + 2 * dv),
                             Texel(u + 3 * du, v + 3 * dv)};
        walk_.u += 4 * du;
        walk_.v += 4 * dv;
        return group;
    }
    // The texels of the four pixels from `first` on.
    Words At(std::int64_t first) const {
        TexelGroups from = *this;
        from.walk_.u += first * walk_.uStep;
        from.walk_.v += first * walk_.vStep;
        return from.Next();
    }
    // The texels of pixels 0..last (below 4), the last one repeated past it.
    Words Last(int last) const {
        const auto at = [&](int lane) {
            const int k = std::min(lane, last);
            return Texel(walk_.u + k * walk_.uStep, walk_.v + k * walk_.vStep);
        };
        return Words{at(0), at(1), at(2), at(3)};
    }

private:
    std::uint32_t Texel(std::int64_t u, std::int64_t v) const {
        return pixels_[(v >> kFixedBits) * pitch_ + (u >> kFixedBits)];
    }
    const std::uint32_t* pixels_;
    std::int64_t pitch_;
    TexelWalk walk_;
};

// One row's pixels, four at a time, each from the texel at the walk's place. A row of four or
// more that is not whole groups ends on a group that overlaps the one before: it is blended from
// the pixels as they were before the row, so the pixels it writes twice get the same value. A
// shorter row reads and writes only its own pixels: its lanes past the row repeat its last pixel.
template <bool kAdditive, bool kTinted>
void FillRow(std::uint32_t* pixel, int count, TexelGroups walk, Lanes tint) {
    if (count < kGroup) {
        const int last = count - 1;
        const Words group = walk.Last(last);
        const Words pixels = {pixel[0], pixel[std::min(1, last)], pixel[std::min(2, last)],
                              pixel[last]};
        const Words out = (Words)Blend<kAdditive, kTinted>((Bytes)group, (Bytes)pixels, tint);
        for (int lane = kGroup - 1; lane >= 0; --lane) pixel[std::min(lane, last)] = out[lane];
        return;
    }
    // A row of whole groups needs no overlapping one: testing for that costs less than blending it.
    const bool overlaps = count % kGroup != 0;
    std::uint32_t* const lastGroup = pixel + count - kGroup;
    Bytes pixels, lastOut = {};
    if (overlaps) {
        std::memcpy(&pixels, lastGroup, sizeof pixels);
        lastOut = Blend<kAdditive, kTinted>((Bytes)walk.At(count - kGroup), pixels, tint);
    }
    for (; count >= kGroup; count -= kGroup, pixel += kGroup) {
        std::memcpy(&pixels, pixel, sizeof pixels);
        const Bytes out = Blend<kAdditive, kTinted>((Bytes)walk.Next(), pixels, tint);
        std::memcpy(pixel, &out, sizeof out);
    }
    if (overlaps) std::memcpy(lastGroup, &lastOut, sizeof lastOut);
}

// The pixels of a row inside one edge: the edge is inside where its value at the row's first
// pixel, plus `step` a pixel, is at least `least`. Stepped from row to row without dividing.
class EdgeSpan {
public:
    EdgeSpan(std::int64_t start, std::int64_t step, std::int64_t rowStep, std::int64_t least)
        : step_(step),
          rowStep_(rowStep),
          excess_(start - least),
          bound_(excess_, rowStep, Divisor(step == 0 ? 1 : std::abs(step))) {}
    // Narrows [first, last] to this row's pixels inside the edge.
    void Narrow(std::int64_t& first, std::int64_t& last) const {
        if (step_ > 0)
            first = std::max(first, -bound_.Value());
        else if (step_ < 0)
            last = std::min(last, bound_.Value());
        else if (excess_ < 0)
            last = first - 1;
    }
    void NextRow() {
        excess_ += rowStep_;
        bound_.Next();
    }

private:
    std::int64_t step_, rowStep_, excess_;
    SteppedQuotient bound_;  // floor(excess / |step|)
};

}  // namespace

bool FillsTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (!(a.color == b.color && b.color == c.color)) return false;
    const bool sharesX = a.x == b.x || b.x == c.x || a.x == c.x;
    const bool sharesY = a.y == b.y || b.y == c.y || a.y == c.y;
    return !(sharesX && sharesY);
}

bool TriangleListFits(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    const int count = indices ? indexCount : vertexCount;
    if (!vertices || count < 3 || count % 3 != 0) return false;
    if (indices) {
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    }
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        if (!(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f)) return false;
        if (!(std::fabs(v.x) <= kFarthestCorner && std::fabs(v.y) <= kFarthestCorner)) return false;
    }
    return true;
}

bool FillTexturedTriangle(const PixelTarget& target, const IntRect& clip, const Texels& texels,
                          const Vertex& a, const Vertex& b, const Vertex& c, int originX,
                          int originY, BlendMode blend) {
    if (texels.width <= 0 || texels.height <= 0) return true;
    const Vertex* corners[3] = {&a, &b, &c};
    Point d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        // Corners snap to whole pixels toward zero; texels to the one below the coordinate.
        d[i] = {(static_cast<int>(corners[i]->x) + originX) * std::int64_t{kHalves},
                (static_cast<int>(corners[i]->y) + originY) * std::int64_t{kHalves}};
        s[i] = {static_cast<int>(corners[i]->u * texels.width),
                static_cast<int>(corners[i]->v * texels.height)};
    }
    std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;

    // The pixels the corners span, inside the clip and the target.
    const std::int64_t minX = std::min({d[0].x, d[1].x, d[2].x}) / kHalves;
    const std::int64_t maxX = std::max({d[0].x, d[1].x, d[2].x}) / kHalves;
    const std::int64_t minY = std::min({d[0].y, d[1].y, d[2].y}) / kHalves;
    const std::int64_t maxY = std::max({d[0].y, d[1].y, d[2].y}) / kHalves;
    const std::int64_t left = std::max<std::int64_t>({minX, clip.x, 0});
    const std::int64_t right =
        std::min<std::int64_t>({maxX, std::int64_t{clip.x} + clip.w, target.width});
    const std::int64_t top = std::max<std::int64_t>({minY, clip.y, 0});
    const std::int64_t bottom =
        std::min<std::int64_t>({maxY, std::int64_t{clip.y} + clip.h, target.height});
    if (left >= right || top >= bottom) return true;

    // A coordinate reaching the texture's far edge takes its last texel, as the interpolation
    // reaches the corners' values themselves.
    const std::int64_t texelMaxX = std::max({s[0].x, s[1].x, s[2].x});
    const std::int64_t texelMaxY = std::max({s[0].y, s[1].y, s[2].y});
    const bool spansX = texelMaxX > std::min({s[0].x, s[1].x, s[2].x});
    const bool spansY = texelMaxY > std::min({s[0].y, s[1].y, s[2].y});
    for (Point& texel : s) {
        if (spansX && texel.x == texelMaxX) --texel.x;
        if (spansY && texel.y == texelMaxY) --texel.y;
        texel.x = std::clamp<std::int64_t>(texel.x, 0, texels.width - 1);
        texel.y = std::clamp<std::int64_t>(texel.y, 0, texels.height - 1);
    }

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Edge i faces corner i; its value at a pixel centre is corner i's weight times the area.
    const Point* edgeFrom[3] = {&d[1], &d[2], &d[0]};
    const Point* edgeTo[3] = {&d[2], &d[0], &d[1]};
    const std::int64_t firstX = left * kHalves + 1, firstY = top * kHalves + 1;
    std::int64_t weight[3], stepX[3], stepY[3];
    for (int i = 0; i < 3; ++i) {
        weight[i] = sign * Cross(*edgeFrom[i], *edgeTo[i], firstX, firstY);
        stepX[i] = sign * (edgeFrom[i]->y - edgeTo[i]->y) * kHalves;
        stepY[i] = sign * (edgeTo[i]->x - edgeFrom[i]->x) * kHalves;
    }
    EdgeSpan spans[3] = {
        {weight[0], stepX[0], stepY[0], IsTopLeft(*edgeFrom[0], *edgeTo[0], clockwise) ? 0 : 1},
        {weight[1], stepX[1], stepY[1], IsTopLeft(*edgeFrom[1], *edgeTo[1], clockwise) ? 0 : 1},
        {weight[2], stepX[2], stepY[2], IsTopLeft(*edgeFrom[2], *edgeTo[2], clockwise) ? 0 : 1}};

    // The texel coordinate is (w0 s0 + w1 s1 + w2 s2) / area, rounded down, with the weights
    // summing to the area: walked in fixed point from the first pixel centre, it stays exact while
    // the walk is shorter than 2^32 / area pixels. Triangles too large for that, or squeezing more
    // than 2^16 texels into a pixel, are left to the renderer.
    const std::int64_t width = right - left, height = bottom - top;
    if ((width + height + 1) * area >= (std::int64_t{1} << kFixedBits)) return false;
    const std::int64_t uFrom0 = s[0].x - s[2].x, uFrom1 = s[1].x - s[2].x;
    const std::int64_t vFrom0 = s[0].y - s[2].y, vFrom1 = s[1].y - s[2].y;
    const std::int64_t uStepX = stepX[0] * uFrom0 + stepX[1] * uFrom1;
    const std::int64_t vStepX = stepX[0] * vFrom0 + stepX[1] * vFrom1;
    const std::int64_t uStepY = stepY[0] * uFrom0 + stepY[1] * uFrom1;
    const std::int64_t vStepY = stepY[0] * vFrom0 + stepY[1] * vFrom1;
    const std::int64_t most = area << 16;
    if (std::abs(uStepX) >= most || std::abs(vStepX) >= most || std::abs(uStepY) >= most ||
        std::abs(vStepY) >= most)
        return false;
    const Divisor areaDivisor(area);
    const TexelWalk perPixel{0, 0, FixedCeil(uStepX, areaDivisor), FixedCeil(vStepX, areaDivisor)};
    const std::int64_t uPerRow = FixedCeil(uStepY, areaDivisor);
    const std::int64_t vPerRow = FixedCeil(vStepY, areaDivisor);
    std::int64_t uRow =
        FixedCeil(weight[0] * uFrom0 + weight[1] * uFrom1 + s[2].x * area, areaDivisor);
    std::int64_t vRow =
        FixedCeil(weight[0] * vFrom0 + weight[1] * vFrom1 + s[2].y * area, areaDivisor);

    const Words tintWords = {a.color.ToArgb(), a.color.ToArgb(), 0, 0};
    const Lanes tint = WidenLow((Bytes)tintWords);
    const bool tinted = a.color.ToArgb() != 0xFFFFFFFFu, additive = blend == BlendMode::Additive;

    for (std::int64_t y = top; y < bottom; ++y) {
        std::int64_t first = 0, last = width - 1;
        for (const EdgeSpan& span : spans) span.Narrow(first, last);
        if (first <= last) {
            TexelWalk walk = perPixel;
            walk.u = uRow + first * perPixel.uStep;
            walk.v = vRow + first * perPixel.vStep;
            std::uint32_t* row = target.pixels + y * target.pitch + left + first;
            const int count = static_cast<int>(last - first + 1);
            const TexelGroups groups(texels, walk);
            if (additive)
                tinted ? FillRow<true, true>(row, count, groups, tint)
                       : FillRow<true, false>(row, count, groups, tint);
            else
                tinted ? FillRow<false, true>(row, count, groups, tint)
                       : FillRow<false, false>(row, count, groups, tint);
        }
        for (EdgeSpan& span : spans) span.NextRow();
        uRow += uPerRow;
        vRow += vPerRow;
    }
    return true;
}
