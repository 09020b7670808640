#include "platform/WideFormat.h"

#include <cstdio>

namespace {

void AppendAscii(WString& out, const char* text) {
    for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
}

void AppendInteger(WString& out, std::int64_t value, std::size_t width, bool zeroPad) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    std::string text = digits;
    const bool negative = !text.empty() && text[0] == '-';
    if (text.size() < width) {
        const std::size_t pad = width - text.size();
        if (zeroPad)
            text.insert(negative ? 1 : 0, pad, '0');
        else
            text.insert(0, pad, ' ');
    }
    AppendAscii(out, text.c_str());
}

}  // namespace

WString FormatWide(WStringView format, std::span<const FormatArg> args) {
    WString out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        const std::size_t start = i;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        const bool zeroPad = j < format.size() && format[j] == u'0';
        std::size_t width = 0;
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
                        out.append(arg->text());
                        done = true;
                    }
                    break;
                case u'd':
                    if (arg->kind() == FormatArg::Kind::Integer ||
                        arg->kind() == FormatArg::Kind::Char) {
                        AppendInteger(out, arg->integer(), width, zeroPad);
                        done = true;
                    } else if (arg->kind() == FormatArg::Kind::Real) {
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
                        out += static_cast<char16_t>(arg->integer());
                        done = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (done) {
            ++next;
            i = j;
        } else {
            // Written out as it stands: the '%' and whatever follows is ordinary text.
            out += format[start];
        }
    }
    return out;
}
