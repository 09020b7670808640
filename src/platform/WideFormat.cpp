/*
 * Expands a format and its arguments into UTF-16 units, which go one by one to a sink.
 * FormatWideTo does the parsing and takes arguments strictly in order; FormatWide runs it with a
 * sink that collects a string. An argument is used up only when its kind suits the conversion, so
 * a bad format yields visible text and never a read past the arguments.
 */
#include "platform/WideFormat.h"

#include <algorithm>
#include <cstdio>

namespace {

// The cast through unsigned char keeps a byte above 127 from being sign-extended into a different
// unit.
void AppendAscii(WideSink& out, const char* text) {
    for (; *text; ++text) out.Put(static_cast<char16_t>(static_cast<unsigned char>(*text)));
}

// The sign goes before zeros but after blanks, so it is put apart from the digits: -5 at width 4
// gives "-005" with zeroPad and "  -5" without.
void AppendInteger(WideSink& out, std::int64_t value, std::size_t width, bool zeroPad) {
    char digits[32];
    const int length =
        std::max(0, std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value)));
    const bool negative = digits[0] == '-';
    const std::size_t size = static_cast<std::size_t>(length);
    const std::size_t pad = size < width ? width - size : 0;
    if (!zeroPad)
        for (std::size_t i = 0; i < pad; ++i) out.Put(u' ');
    if (negative) out.Put(u'-');
    if (zeroPad)
        for (std::size_t i = 0; i < pad; ++i) out.Put(u'0');
    AppendAscii(out, digits + (negative ? 1 : 0));
}

struct StringSink final : WideSink {
    WString text;
    void Put(char16_t unit) override { text += unit; }
    using WideSink::Put;
};

}  // namespace

WString FormatWide(WStringView format, std::span<const FormatArg> args) {
    StringSink out;
    out.text.reserve(format.size() + 16);
    FormatWideTo(out, format, args);
    // The text is a member of a local, which a return does not move by itself; without std::move
    // it would be copied.
    return std::move(out.text);
}

void FormatWideTo(WideSink& out, WStringView format, std::span<const FormatArg> args) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out.Put(format[i]);
            continue;
        }
        const std::size_t start = i;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == u'%') {
            out.Put(u'%');
            i = j;
            continue;
        }
        // The loop below reads this zero again as a width digit, which adds nothing: "02" gives
        // width 2.
        const bool zeroPad = j < format.size() && format[j] == u'0';
        std::size_t width = 0;
        // The limit is tested before each digit, so width cannot grow past 639. A digit left over
        // is then taken as the conversion, which is unknown: "%100d" works, "%1000d" is written
        // out as text.
        while (j < format.size() && format[j] >= u'0' && format[j] <= u'9' && width < 64) {
            width = width * 10 + (format[j] - u'0');
            ++j;
        }
        const char16_t conversion = j < format.size() ? format[j] : 0;
        const FormatArg* arg = next < args.size() ? &args[next] : nullptr;
        bool done = false;
        if (arg) {
            switch (conversion) {
                case u's':
                    if (arg->kind() == FormatArg::Kind::Text) {
                        out.Put(arg->text());
                        done = true;
                    }
                    break;
                case u'd':
                    if (arg->kind() == FormatArg::Kind::Integer ||
                        arg->kind() == FormatArg::Kind::Char) {
                        AppendInteger(out, arg->integer(), width, zeroPad);
                        done = true;
                    } else if (arg->kind() == FormatArg::Kind::Real) {
                        // The cast drops the fraction towards zero: 2.9 prints as 2 and -2.9 as
                        // -2.
                        AppendInteger(out, static_cast<std::int64_t>(arg->real()), width, zeroPad);
                        done = true;
                    }
                    break;
                case u'g':
                    if (arg->kind() != FormatArg::Kind::Text) {
                        char text[64];
                        const double value = arg->kind() == FormatArg::Kind::Real
                                                 ? arg->real()
                                                 : static_cast<double>(arg->integer());
                        std::snprintf(text, sizeof text, "%g", value);
                        AppendAscii(out, text);
                        done = true;
                    }
                    break;
                case u'c':
                    if (arg->kind() != FormatArg::Kind::Text) {
                        out.Put(static_cast<char16_t>(arg->integer()));
                        done = true;
                    }
                    break;
                default:
                    break;
            }
        }
        // Without a match only the '%' is put and i stays on it, so the next rounds copy the rest
        // as plain text and the argument waits for a later conversion: "%x %d" with 7 gives "%x
        // 7".
        if (done) {
            ++next;
            i = j;
        } else {
            // Written out as it stands: the '%' and whatever follows is ordinary text.
            out.Put(format[start]);
        }
    }
}
