#pragma once
// The engine's own small formatter for wide texts: %s %d %02d (any flag-free width, zero pad)
// %g %c and %%. A format may come from content, so it is never handed to printf: a conversion
// without a matching argument, or an unknown one, is written out as it stands.
#include <array>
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

// Takes the formatted text, a unit at a time.
class WideSink {
public:
    virtual void Put(char16_t unit) = 0;
    void Put(WStringView text) {
        for (const char16_t unit : text) Put(unit);
    }

protected:
    ~WideSink() = default;
};

void FormatWideTo(WideSink& out, WStringView format, std::span<const FormatArg> args);

WString FormatWide(WStringView format, std::span<const FormatArg> args);

inline WString FormatWide(WStringView format, std::initializer_list<FormatArg> args) {
    return FormatWide(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// The same into a buffer of N units (terminator included), cut where it is full: no heap, for
// texts formatted every frame.
template <std::size_t N>
FixedWString<N> FormatFixed(WStringView format, std::initializer_list<FormatArg> args) {
    struct Buffer final : WideSink {
        std::array<char16_t, N - 1> units{};
        std::size_t length = 0;
        void Put(char16_t unit) override {
            if (length < units.size()) units[length++] = unit;
        }
        using WideSink::Put;
    } buffer;
    FormatWideTo(buffer, format, std::span<const FormatArg>(args.begin(), args.size()));
    return FixedWString<N>(WStringView(buffer.units.data(), buffer.length));
}
