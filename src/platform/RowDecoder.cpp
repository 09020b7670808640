/*
 * Serves any range of rows from a forward-only decoder, restarting to go back and decoding past
 * unwanted rows.
 */
#include "platform/RowDecoder.h"

bool RowDecoder::Start() {
    next_ = 0;
    ready_ = Restart();
    return ready_;
}

bool RowDecoder::Read(int first, int count, std::uint32_t* argb) {
    // Subtracting cannot overflow, as first + count might.
    if (!argb || first < 0 || count <= 0 || count > height_ - first) return false;
    if ((first < next_ || !ready_) && !Start()) return false;
    for (; next_ < first + count; ++next_) {
        std::uint32_t* row = argb + std::size_t(next_ - first) * std::size_t(width_);
        if (next_ < first) {
            skipped_.resize(std::size_t(width_));
            row = skipped_.data();
        }
        if (!NextRow(row)) {
            // The decoder's position is now unreliable, so the next valid Read starts again from
            // the top.
            ready_ = false;
            return false;
        }
    }
    return true;
}
