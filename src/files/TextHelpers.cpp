/*
 * Helpers that turn raw text columns and lines into values: unquoting, splitting through the
 * Tokenizer's cursor, taking a file name off a path, and reading a number. They keep no state
 * between calls.
 */
#include "files/TextHelpers.h"

#include <cmath>
#include <cstdlib>

#include "files/Tokenizer.h"

WString Unquote(WStringView column) {
    // A lone quote is both front and back, so without the length test size() - 2 would wrap
    // around.
    if (column.size() < 2 || column.front() != u'"' || column.back() != u'"')
        return WString(column);
    const WStringView inside = column.substr(1, column.size() - 2);
    WString out;
    out.reserve(inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i) {
        out += inside[i];
        // Skips the second quote of a pair, so "a""b" gives a"b.
        if (inside[i] == u'"' && i + 1 < inside.size() && inside[i + 1] == u'"') ++i;
    }
    return out;
}

void SplitFields(WStringView line, WStringView separators, WString* field1, WString* field2,
                 WString* field3, WString* field4, WString* field5) {
    WString* const fields[] = {field1, field2, field3, field4, field5};
    for (WString* field : fields)
        if (field) field->clear();
    TokenCursor cursor(line.substr(0, 255));
    for (std::size_t i = 0; i < 5; ++i) {
        // Reaching the loop below therefore means all five outputs are present, and fields[4] can
        // be appended to.
        if (!fields[i]) return;
        const auto token = NextToken(cursor, separators);
        if (!token) return;
        *fields[i] = *token;
    }
    while (const auto token = NextToken(cursor, separators)) *fields[4] += *token;
}

WStringView FileNamePart(WStringView path) {
    const std::size_t slash = path.rfind(u'\\');
    return slash == WStringView::npos ? path : path.substr(slash + 1);
}

double TextToFloat(WStringView text) {
    char ascii[32];
    std::size_t length = 0;
    // A unit outside ASCII becomes '?', which ends the number for strtod: 12é gives 12.
    for (; length < 31 && length < text.size() && text[length] != 0; ++length)
        ascii[length] = text[length] < 0x80 ? static_cast<char>(text[length]) : '?';
    ascii[length] = 0;
    // "nan" is no number a game's file means; it would also turn into any whole number at all.
    const double value = std::strtod(ascii, nullptr);
    return std::isnan(value) ? 0.0 : value;
}
