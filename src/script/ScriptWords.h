#pragma once
// The small readers the script and condition languages share: words split at spaces and the
// decimal integers of arguments.
#include <cstdint>

#include "platform/Text.h"

// The next word of text (only the space separates; runs of spaces count as one), removed from
// text together with the spaces before it; empty when no word is left.
WStringView TakeWord(WStringView& text);

// A decimal integer: leading spaces skipped, an optional sign, then digits up to the first
// non-digit; no digits give 0. Values beyond the 32-bit range are held at its ends.
std::int32_t ReadScriptNumber(WStringView text);

// A time in seconds: leading spaces skipped, an optional sign, digits, then optionally "." and
// more digits; the first other character ends it, so "1e3" is 1 and "inf" is 0. Only the first
// 31 characters are read.
float ReadScriptTime(WStringView text);
