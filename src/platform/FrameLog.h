#pragma once
// What the window's pixels are made of since the frame's clear: for each draw, the window pixels
// it can touch and a hash of everything that decides them. Two frames whose draws reaching a
// rectangle hash alike, in the same order, have the same pixels there. The log holds a fixed
// number of draws, reserved once; past it (or before the first clear, or after presenting)
// nothing is known.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/RenderDevice.h"

// A 64-bit hash fed word by word; whoever feeds it bytes feeds their length too.
class DrawHash {
public:
    void Add(std::uint64_t word) {
        value_ = (value_ ^ (word * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        value_ ^= value_ >> 31;
    }
    void AddBytes(const void* bytes, std::size_t size);
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0x243F6A8885A308D3ull;
};

struct DrawRecord {
    IntRect box;  // window pixels, empty when it draws nothing
    std::uint64_t hash = 0;
    bool unique = false;  // too long to hash: it never matches another
};

// Where the device's drawing goes: the viewport (window pixels) and the clip rectangle, in
// viewport pixels.
struct DrawArea {
    IntRect viewport;
    std::optional<IntRect> clip;
};

// The records of the device's three kinds of drawing. `texture` and `generation` name the
// texels. A list too long to hash cheaply gets a record that never matches: nothing it reaches
// can be known (a long particle list far from a layer leaves the layer alone).
DrawRecord RecordOfTriangles(TextureId texture, std::uint64_t generation, const Vertex* vertices,
                             int vertexCount, const int* indices, int indexCount, BlendMode blend,
                             ScaleFilter filter, const DrawArea& area);
DrawRecord RecordOfFill(const IntRect& rect, Color color, BlendMode blend, const DrawArea& area);
DrawRecord RecordOfClear(Color color, int width, int height);

IntRect Intersection(const IntRect& a, const IntRect& b);
inline bool Meets(const IntRect& a, const IntRect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

class FrameLog {
public:
    static constexpr std::size_t kCapacity = 2048;
    FrameLog() { records_.reserve(kCapacity); }

    // A clear of the whole window: the log starts again from it.
    void Start(const DrawRecord& clear) {
        records_.clear();
        records_.push_back(clear);
        known_ = true;
    }
    void Forget() { known_ = false; }
    bool Known() const { return known_; }
    void Add(const DrawRecord& record) {
        if (!known_) return;
        if (records_.size() == kCapacity) {
            known_ = false;
            return;
        }
        records_.push_back(record);
    }
    // Feeds the hashes of the records meeting any of `boxes` into `hash`, in order; false when
    // one of them never matches (the pixels there cannot be known from the log).
    bool HashUnder(const IntRect* boxes, int boxCount, DrawHash& hash) const;

private:
    std::vector<DrawRecord> records_;
    bool known_ = false;
};
