/*
 * Cuts a condition into terms and each term into its words, without judging whether it holds. The
 * views handed out point into the caller's text, so they are good only as long as that text is.
 */
#include "script/ConditionTerms.h"

#include "script/ScriptWords.h"

namespace {

constexpr std::size_t kWord2Length = 63;

// Empty pieces are passed over: "tag a,,tag b" gives two terms.
void ForEachTermIn(WStringView text, const std::function<void(const ConditionTerm&)>& visit) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsConditionTermSeparator(text[end])) ++end;
        if (end > start) visit(ParseConditionTerm(text.substr(start, end - start)));
        start = end + 1;
    }
}

}  // namespace

ConditionTerm ParseConditionTerm(WStringView term) {
    ConditionTerm parsed;
    if (term.starts_with(u"!")) {
        parsed.inverted = true;
        // One space before the "!" is accepted, as after the comma in "tag a, !tag b".
        term.remove_prefix(1);
    } else if (term.starts_with(u" !")) {
        parsed.inverted = true;
        term.remove_prefix(2);
    }
    // Each call takes the next word off the front of the term, so the order of these three
    // matters.
    parsed.keyword = TakeWord(term);
    parsed.word1 = TakeWord(term);
    parsed.word2 = TakeWord(term).substr(0, kWord2Length);
    return parsed;
}

void ForEachConditionTerm(WStringView condition,
                          const std::function<void(const ConditionTerm&)>& visit) {
    condition = condition.substr(0, kConditionLength);
    const std::size_t open = condition.find(u'(');
    if (open == WStringView::npos) return ForEachTermIn(condition, visit);
    const std::size_t close = condition.find(u')', open + 1);
    if (close == WStringView::npos) return;  // such a condition never holds
    // "tag a,(tag b|tag c),tag d" visits a, b and c, but not d.
    ForEachTermIn(condition.substr(0, open), visit);
    ForEachTermIn(condition.substr(open + 1, close - open - 1), visit);
}
