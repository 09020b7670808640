#pragma once
// Names (archive entries, table keys, tags, states, verbs) are compared folding only the ASCII
// letters A to Z. The folding itself lives in the platform layer so that every library shares it;
// this header adds the prefix test and an ordering.
#include <compare>

#include "platform/NameMatch.h"

// True when text begins with prefix, ASCII case ignored.
inline bool StartsWithNoCase(WStringView text, WStringView prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldAscii(text[i]) != FoldAscii(prefix[i])) return false;
    return true;
}

// Orders two names as their ASCII-lowered forms would order.
inline std::strong_ordering CompareNoCase(WStringView a, WStringView b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y) return x <=> y;
    }
    return a.size() <=> b.size();
}

// A copy with A to Z lowered (keys of lookup indexes).
inline WString FoldedCopy(WStringView text) {
    WString folded(text);
    for (char16_t& c : folded) c = FoldAscii(c);
    return folded;
}
