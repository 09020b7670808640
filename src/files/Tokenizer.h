#pragma once
// Splitting a row into columns: a token is a run of characters outside the separator set, and a
// run of separators counts as one, so an empty column does not exist and the columns after it
// move one place to the left. The cursor is an object, so rows may be split side by side.
#include <optional>

#include "platform/Text.h"

// The separators of every text table: tab and line feed.
inline constexpr WStringView kTableSeparators = u"\t\n";

class TokenCursor {
public:
    // The text must outlive the cursor. It ends at its first zero unit, as a C string would.
    explicit TokenCursor(WStringView text) : rest_(text.substr(0, text.find(char16_t(0)))) {}
    WStringView rest() const { return rest_; }

private:
    friend std::optional<WStringView> NextToken(TokenCursor& cursor, WStringView separators);
    WStringView rest_;
};

// The next token, or nothing when only separators are left.
std::optional<WStringView> NextToken(TokenCursor& cursor, WStringView separators);
