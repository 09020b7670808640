#pragma once
// The engine's own small formatter for wide texts: %s %d %02d (any flag-free width, zero pad)
// %g %c and %%. A format may come from content, so it is never handed to printf: a conversion
// without a matching argument, or an unknown one, is written out as it stands.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/Text.h"

class FormatArg {
public:
    enum class Kind { Integer, Real, Text, Char };

    FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}        // NOLINT
    FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}       // NOLINT
    FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}  // NOLINT
    FormatArg(unsigned v) : kind_(Kind::Integer), integer_(v) {}   // NOLINT
    FormatArg(unsigned long v)                                     // NOLINT
        : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(v)) {}
    FormatArg(short v) : kind_(Kind::Integer), integer_(v) {}                // NOLINT
    FormatArg(double v) : kind_(Kind::Real), real_(v) {}                     // NOLINT
    FormatArg(char16_t c) : kind_(Kind::Char), integer_(c) {}                // NOLINT
    FormatArg(WStringView v) : kind_(Kind::Text), text_(v) {}                // NOLINT
    FormatArg(const WString& v) : kind_(Kind::Text), text_(v) {}             // NOLINT
    FormatArg(const char16_t* v) : kind_(Kind::Text), text_(v ? v : u"") {}  // NOLINT
    template <std::size_t N>
    FormatArg(const FixedWString<N>& v) : kind_(Kind::Text), text_(v.view()) {}  // NOLINT

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return integer_; }
    double real() const { return real_; }
    WStringView text() const { return text_; }

private:
    Kind kind_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    WStringView text_;
};

WString FormatWide(WStringView format, std::span<const FormatArg> args);

inline WString FormatWide(WStringView format, std::initializer_list<FormatArg> args) {
    return FormatWide(format, std::span<const FormatArg>(args.begin(), args.size()));
}
