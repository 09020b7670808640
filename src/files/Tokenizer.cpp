/*
 * Cuts the next token off the front of the cursor's remaining text.
 */
#include "files/Tokenizer.h"

std::optional<WStringView> NextToken(TokenCursor& cursor, WStringView separators) {
    WStringView& rest = cursor.rest_;
    const std::size_t start = rest.find_first_not_of(separators);
    if (start == WStringView::npos) {
        rest = {};
        return std::nullopt;
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find_first_of(separators);
    // With no separator left, end is npos and substr takes the whole rest.
    const WStringView token = rest.substr(0, end);
    // The separator that ended the token is consumed with it.
    rest.remove_prefix(end == WStringView::npos ? rest.size() : end + 1);
    return token;
}
