#pragma once
// Content text is UTF-16 as stored. FixedWString keeps the buffer sizes of the data model
// (32, 64, 256, 512 or 1024 units, terminator included) and truncates safely on assignment.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

using WString = std::u16string;
using WStringView = std::u16string_view;

template <std::size_t N>
class FixedWString {
    static_assert(N >= 1);

public:
    static constexpr std::size_t kCapacity = N;  // units, terminator included

    FixedWString() = default;
    FixedWString(WStringView text) { assign(text); }  // NOLINT: implicit on purpose
    FixedWString(const char16_t* text) { assign(text ? WStringView(text) : WStringView()); }

    FixedWString& operator=(WStringView text) {
        assign(text);
        return *this;
    }

    void assign(WStringView text) {
        length_ = std::min(text.size(), N - 1);
        std::copy_n(text.data(), length_, units_.data());
        units_[length_] = 0;
    }
    void clear() { assign({}); }

    WStringView view() const { return {units_.data(), length_}; }
    operator WStringView() const { return view(); }  // NOLINT: implicit on purpose
    const char16_t* c_str() const { return units_.data(); }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    char16_t operator[](std::size_t i) const { return units_[i]; }

    friend bool operator==(const FixedWString& a, const FixedWString& b) {
        return a.view() == b.view();
    }

private:
    std::array<char16_t, N> units_{};
    std::size_t length_ = 0;
};

// Conversions at the platform boundary (paths, window title, log lines). Invalid sequences
// become U+FFFD; nothing is ever read past the input.
std::string Utf16ToUtf8(WStringView text);
WString Utf8ToUtf16(std::string_view text);

// A UTF-16 literal from ASCII, for tests and fixed texts.
inline WString Wide(std::string_view ascii) {
    return WString(ascii.begin(), ascii.end());
}
