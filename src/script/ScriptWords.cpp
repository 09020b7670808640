/*
 * Takes words off a text and reads numbers from it. Both number readers skip leading spaces,
 * accept one sign and stop at the first character that does not fit; a text without digits gives
 * zero.
 */
#include "script/ScriptWords.h"

#include <limits>

WStringView TakeWord(WStringView& text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    std::size_t end = start;
    while (end < text.size() && text[end] != u' ') ++end;
    const WStringView word = text.substr(start, end - start);
    // The separator stays in the text and the next call skips it: "go  x" gives "go" and leaves "
    // x". An empty word means that nothing is left.
    text.remove_prefix(end);
    return word;
}

std::int32_t ReadScriptNumber(WStringView text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping at 2147483648 after each digit keeps the 64-bit product from overflowing. That
        // limit is exact for negatives; positives are lowered by one at the end, so "9999999999"
        // gives 2147483647.
        magnitude = std::min(magnitude * 10 + (text[i] - u'0'), kLimit);
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

float ReadScriptTime(WStringView text) {
    text = text.substr(0, 31);
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
    };
    double seconds = 0;
    for (; isDigit(i); ++i) seconds = seconds * 10 + (text[i] - u'0');
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        // Each digit weighs a tenth of the one before: "1.25" is 1 + 2 * 0.1 + 5 * 0.01.
        for (++i; isDigit(i); ++i, scale /= 10) seconds += (text[i] - u'0') * scale;
    }
    return static_cast<float>(negative ? -seconds : seconds);
}
