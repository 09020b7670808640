#pragma once
// Condition-plus-text lists: owned entries of a condition (256 units) and a text (512 units, or
// 256 for music paths), kept in order. The first entry whose condition holds is taken.
#include <cstddef>
#include <vector>

#include "platform/Text.h"

template <std::size_t TextUnits>
struct ConditionTextEntry {
    FixedWString<256> condition;
    FixedWString<TextUnits> text;
};

template <std::size_t TextUnits>
class ConditionTextList {
public:
    using Entry = ConditionTextEntry<TextUnits>;
    static constexpr std::size_t kTextUnits = TextUnits;

    void Add(WStringView condition, WStringView text) { entries_.push_back({condition, text}); }
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // The first entry that passes the filter and whose condition holds, or none. Conditions
    // are evaluated now, never cached.
    template <class Filter, class Holds>
    const Entry* First(Filter&& filter, Holds&& holds) const {
        for (const Entry& entry : entries_) {
            if (filter(entry) && holds(entry.condition.view())) return &entry;
        }
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

// The object lists (descriptions, events, cursors) and the scene events use 512-unit texts;
// music entries hold 256-unit paths.
using ObjectEntryList = ConditionTextList<512>;
using MusicEntryList = ConditionTextList<256>;
