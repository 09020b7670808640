#pragma once
// One parsed command of an event script: the verb and up to four words. The fifth word collects
// every further word of the element, appended without a separator.
#include "platform/Text.h"

struct EventCommand {
    FixedWString<64> verb;
    FixedWString<256> word1;
    FixedWString<64> word2;
    FixedWString<64> word3;
    FixedWString<64> word4;
};

// Splits one command element or script-file line into its words: only the space separates, runs
// of spaces count as one, leading and trailing spaces are ignored. Over-long words are cut to
// their fields.
EventCommand ParseCommandWords(WStringView element);
