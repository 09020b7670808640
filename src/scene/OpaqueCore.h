#pragma once
// The largest rectangle of fully opaque pixels in a picture, found row by row as the picture is
// read: a picture drawn upright copies that part without blending and blends only what is
// around it.
#include <cstdint>
#include <vector>

#include "platform/RenderDevice.h"

class OpaqueCoreFinder {
public:
    explicit OpaqueCoreFinder(int width);

    // The next row of the picture, `width` ARGB values.
    void AddRow(const std::uint32_t* argb);
    // The largest opaque rectangle of the rows added so far; empty (w = h = 0) when none.
    IntRect core() const { return best_; }

private:
    int width_ = 0, rows_ = 0;
    std::vector<int> heights_;  // opaque pixels above and at the last row, a column each
    std::vector<int> starts_;   // the stack of the columns whose heights still grow
    IntRect best_;
};
