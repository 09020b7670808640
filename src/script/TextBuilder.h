#pragma once
// A text built by appending pieces into a fixed buffer on the stack; what does not fit is cut.
#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/Text.h"

template <std::size_t MaxLength>
class TextBuilder {
public:
    void append(WStringView piece) {
        const std::size_t n = std::min(piece.size(), MaxLength - length_);
        std::copy_n(piece.data(), n, units_.data() + length_);
        length_ += n;
    }
    void append(char16_t unit) { append(WStringView(&unit, 1)); }
    void clear() { length_ = 0; }
    WStringView view() const { return {units_.data(), length_}; }

private:
    std::array<char16_t, MaxLength> units_;
    std::size_t length_ = 0;
};
