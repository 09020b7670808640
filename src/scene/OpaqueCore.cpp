#include "scene/OpaqueCore.h"

#include <algorithm>

OpaqueCoreFinder::OpaqueCoreFinder(int width)
    : width_(std::max(width, 0)), heights_(std::size_t(width_), 0) {
    starts_.reserve(std::size_t(width_) + 1);
}

void OpaqueCoreFinder::AddRow(const std::uint32_t* argb) {
    for (int x = 0; x < width_; ++x)
        heights_[std::size_t(x)] = (argb[x] >> 24) == 0xFF ? heights_[std::size_t(x)] + 1 : 0;
    ++rows_;
    // The largest rectangle under the columns' heights: each column on the stack is the left
    // edge of a rectangle as high as itself, closed by the first lower column to its right.
    starts_.clear();
    for (int x = 0; x <= width_; ++x) {
        const int height = x < width_ ? heights_[std::size_t(x)] : 0;
        while (!starts_.empty() && heights_[std::size_t(starts_.back())] >= height) {
            const int column = starts_.back();
            starts_.pop_back();
            const int top = heights_[std::size_t(column)];
            const int left = starts_.empty() ? 0 : starts_.back() + 1;
            if (top * (x - left) > best_.w * best_.h) best_ = {left, rows_ - top, x - left, top};
        }
        if (x < width_) starts_.push_back(x);
    }
}
