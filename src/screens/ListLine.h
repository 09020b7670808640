#pragma once
// One line of a hidden-object level's list: one item to find, or every item of a set that shares
// its description. Its text is built once for every change, so drawing it costs no formatting.
#include <array>
#include <cstdint>

#include "platform/Text.h"

class HiddenItem;

struct ListLine {
    static constexpr int kMaxItems = 10;

    // False when the line is full.
    bool Add(HiddenItem& item);
    bool Contains(const HiddenItem& item) const;
    HiddenItem& First() const { return *items[0]; }
    // The text the list shows: the count and the plural while more than one item of a set is
    // left, else the singular; the display names of the level's text file when it has them.
    void RebuildText();

    std::array<HiddenItem*, kMaxItems> items{};  // not owned
    bool done = false;
    std::int16_t found = 0;
    std::int16_t count = 0;
    float fade = 0;  // seconds since the line was completed, up to 1.5
    FixedWString<64> displayName;
    FixedWString<64> pluralName;
    FixedWString<128> text;
};
