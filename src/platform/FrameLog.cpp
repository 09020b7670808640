#include "platform/FrameLog.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Lists longer than this are not worth hashing: their record never matches.
constexpr int kMostHashedVertices = 256;
constexpr int kMostHashedIndices = 3 * kMostHashedVertices;

enum RecordKind : std::uint64_t { kTriangles = 1, kFill, kClear };

// The window pixels drawing reaches: the clip rectangle moved by the viewport, or the viewport
// without one (the clip is not narrowed to the viewport, so the box is never too small).
IntRect Reach(const DrawArea& area) {
    if (!area.clip) return area.viewport;
    return {area.clip->x + area.viewport.x, area.clip->y + area.viewport.y, area.clip->w,
            area.clip->h};
}

void AddArea(DrawHash& hash, const DrawArea& area) {
    const IntRect& v = area.viewport;
    hash.Add(std::uint64_t(std::uint32_t(v.x)) << 32 | std::uint32_t(v.y));
    hash.Add(std::uint64_t(std::uint32_t(v.w)) << 32 | std::uint32_t(v.h));
    if (!area.clip) {
        hash.Add(0);
        return;
    }
    const IntRect& c = *area.clip;
    hash.Add(1);
    hash.Add(std::uint64_t(std::uint32_t(c.x)) << 32 | std::uint32_t(c.y));
    hash.Add(std::uint64_t(std::uint32_t(c.w)) << 32 | std::uint32_t(c.h));
}

// Without a library call for each (a box is made in every draw); exact within the box's range.
int Floor(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}
int Ceil(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) < value ? truncated + 1 : truncated;
}

// The view rectangle from (left, top) to (right, bottom), widened by a pixel on every side for
// the renderer's rounding, moved by the viewport and cut to where drawing reaches.
IntRect BoxOf(float left, float top, float right, float bottom, const DrawArea& area) {
    constexpr float kFar = 1e7f;
    const IntRect reach = Reach(area);
    if (!(left >= -kFar && top >= -kFar && right <= kFar && bottom <= kFar)) return reach;
    const int x0 = Floor(left) - 1 + area.viewport.x;
    const int y0 = Floor(top) - 1 + area.viewport.y;
    const int x1 = Ceil(right) + 1 + area.viewport.x;
    const int y1 = Ceil(bottom) + 1 + area.viewport.y;
    return Intersection({x0, y0, x1 - x0, y1 - y0}, reach);
}

}  // namespace

// Four words at a time in four independent lanes (a vertex list is hashed in every draw, so the
// chain of multiplications is kept short), folded into the hash at the end.
void DrawHash::AddBytes(const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    std::uint64_t word = 0;
    if (size >= 32) {
        // Written out lane by lane: a vectorised loop would multiply 64-bit words far slower.
        std::uint64_t a = value_, b = value_ ^ 0x452821E638D01377ull,
                      c = value_ ^ 0xBE5466CF34E90C6Cull, d = value_ ^ 0xC0AC29B7C97C50DDull;
        const auto mix = [](std::uint64_t lane, const unsigned char* from) {
            std::uint64_t loaded = 0;
            std::memcpy(&loaded, from, 8);
            lane = (lane ^ loaded) * 0x9FB21C651E98DF25ull;
            return lane ^ (lane >> 29);
        };
        for (; size >= 32; size -= 32, at += 32) {
            a = mix(a, at);
            b = mix(b, at + 8);
            c = mix(c, at + 16);
            d = mix(d, at + 24);
        }
        Add(a ^ std::rotl(b, 21));
        Add(c ^ std::rotl(d, 43));
    }
    for (; size >= 8; size -= 8, at += 8) {
        std::memcpy(&word, at, 8);
        Add(word);
    }
    if (size == 0) return;
    word = 0;
    std::memcpy(&word, at, size);
    Add(word);
}

IntRect Intersection(const IntRect& a, const IntRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

DrawRecord RecordOfTriangles(TextureId texture, std::uint64_t generation, const Vertex* vertices,
                             int vertexCount, const int* indices, int indexCount, BlendMode blend,
                             ScaleFilter filter, const DrawArea& area) {
    float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
    for (int i = 1; i < vertexCount; ++i) {
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    const IntRect box = BoxOf(left, top, right, bottom, area);
    if (vertexCount > kMostHashedVertices || indexCount > kMostHashedIndices) return {box, 0, true};
    // Three hashes with no dependence on each other, so that the processor works them out side
    // by side, joined at the end.
    DrawHash hash, vertexHash, indexHash;
    hash.Add(kTriangles << 56 | std::uint64_t(blend) << 48 | std::uint64_t(filter) << 40 | texture);
    hash.Add(generation);
    AddArea(hash, area);
    hash.Add(std::uint64_t(vertexCount) << 32 | std::uint32_t(indexCount));
    vertexHash.AddBytes(vertices, sizeof(Vertex) * std::size_t(vertexCount));
    if (indices && indexCount > 0)
        indexHash.AddBytes(indices, sizeof(int) * std::size_t(indexCount));
    hash.Add(vertexHash.Value());
    hash.Add(indexHash.Value());
    return {box, hash.Value(), false};
}

DrawRecord RecordOfFill(const IntRect& rect, Color color, BlendMode blend, const DrawArea& area) {
    DrawHash hash;
    hash.Add(kFill);
    hash.Add(std::uint64_t(color.ToArgb()) << 8 | std::uint64_t(blend));
    hash.Add(std::uint64_t(std::uint32_t(rect.x)) << 32 | std::uint32_t(rect.y));
    hash.Add(std::uint64_t(std::uint32_t(rect.w)) << 32 | std::uint32_t(rect.h));
    AddArea(hash, area);
    return {BoxOf(float(rect.x), float(rect.y), float(rect.x) + float(rect.w),
                  float(rect.y) + float(rect.h), area),
            hash.Value(), false};
}

DrawRecord RecordOfClear(Color color, int width, int height) {
    DrawHash hash;
    hash.Add(kClear);
    hash.Add(color.ToArgb());
    return {{0, 0, width, height}, hash.Value(), false};
}

bool FrameLog::HashUnder(const IntRect* boxes, int boxCount, DrawHash& hash) const {
    if (boxCount <= 0) return true;
    IntRect all = boxes[0];
    for (int i = 1; i < boxCount; ++i) {
        const int right = std::max(all.x + all.w, boxes[i].x + boxes[i].w);
        const int bottom = std::max(all.y + all.h, boxes[i].y + boxes[i].h);
        all.x = std::min(all.x, boxes[i].x);
        all.y = std::min(all.y, boxes[i].y);
        all.w = right - all.x;
        all.h = bottom - all.y;
    }
    for (const DrawRecord& record : records_) {
        if (!Meets(record.box, all)) continue;
        const bool meets = std::any_of(boxes, boxes + boxCount,
                                       [&](const IntRect& box) { return Meets(record.box, box); });
        if (!meets) continue;
        if (record.unique) return false;
        hash.Add(record.hash);
    }
    return true;
}
