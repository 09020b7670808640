/*
 * Shrinks a packed ARGB picture by giving each new pixel a block of old ones, summing alpha and
 * alpha-weighted colour over the block, and dividing the sums back into one pixel.
 */
#include "Shrink.h"

#include <algorithm>

std::vector<std::uint32_t> ShrinkArgb(const std::vector<std::uint32_t>& argb, int width, int height,
                                      int newWidth, int newHeight) {
    std::vector<std::uint32_t> shrunk(static_cast<std::size_t>(newWidth) * newHeight, 0);
    for (int y = 0; y < newHeight; ++y) {
        // Whole-number division makes blocks that meet without gaps: 5 rows into 2 give rows 0-1
        // and 2-4. The max keeps at least one row when the new size is larger.
        const int top = y * height / newHeight,
                  bottom = std::max(top + 1, (y + 1) * height / newHeight);
        for (int x = 0; x < newWidth; ++x) {
            const int left = x * width / newWidth,
                      right = std::max(left + 1, (x + 1) * width / newWidth);
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const std::uint32_t p = argb[static_cast<std::size_t>(sy) * width + sx];
                    const double alpha = (p >> 24) / 255.0;
                    a += alpha;
                    r += alpha * ((p >> 16) & 0xFF);
                    g += alpha * ((p >> 8) & 0xFF);
                    b += alpha * (p & 0xFF);
                }
            }
            const double count = double(right - left) * (bottom - top);
            // A fully clear block stays 0, which also avoids dividing by a zero alpha.
            if (a <= 0) continue;
            const auto channel = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0));
            };
            // Alpha is averaged over the whole block, colour over the alpha alone: one opaque red
            // pixel among three clear ones gives alpha 64 and still red 255.
            shrunk[static_cast<std::size_t>(y) * newWidth + x] =
                channel(a / count * 255) << 24 | channel(r / a) << 16 | channel(g / a) << 8 |
                channel(b / a);
        }
    }
    return shrunk;
}
