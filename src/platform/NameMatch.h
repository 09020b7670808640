#pragma once
// Names (archive entries, sound paths, tags, objects, scenes) are compared folding only the
// ASCII letters A to Z.
#include "platform/Text.h"

inline char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

inline bool ContainsNoCase(WStringView text, WStringView part) {
    if (part.size() > text.size()) return false;
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < part.size() && FoldAscii(text[start + i]) == FoldAscii(part[i])) ++i;
        if (i == part.size()) return true;
    }
    return false;
}

inline bool EqualsNoCase(WStringView a, WStringView b) {
    return a.size() == b.size() && ContainsNoCase(a, b);
}
