#pragma once
// The terms of a condition as text: what the queue evaluates and the content checker reads.
#include <functional>

#include "platform/Text.h"

// Every place that stores a condition holds at most 255 characters of it.
inline constexpr std::size_t kConditionLength = 255;

// One term: an optional "!" (or " !") in front, the keyword ("tag", "scene", "use", "action",
// "rand", "1", ...) and its first two words.
struct ConditionTerm {
    bool inverted = false;
    WStringView keyword;
    WStringView word1;
    WStringView word2;  // at most 63 characters
};

ConditionTerm ParseConditionTerm(WStringView term);

// Terms are separated by "," or "|".
inline bool IsConditionTermSeparator(char16_t c) {
    return c == u',' || c == u'|';
}

// Every term of the condition in text order, those inside its group included, whatever their
// values: the first 255 characters count, and what follows the group's ")" is dropped as the
// evaluation drops it.
void ForEachConditionTerm(WStringView condition,
                          const std::function<void(const ConditionTerm&)>& visit);
