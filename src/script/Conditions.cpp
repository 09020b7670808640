// The condition language of inline script conditions, object visibility and music entries.
#include "platform/NameMatch.h"
#include "platform/Random.h"
#include "platform/Singletons.h"
#include "script/ConditionTerms.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "script/ScriptQueries.h"
#include "script/ScriptWords.h"
#include "script/TextBuilder.h"

namespace {

// The comparison is one word with its sign attached, as in "tag coins <5". A missing tag compares
// as -1, so "<5" holds for it as well.
bool TagTermHolds(WStringView name, WStringView comparison) {
    const std::int16_t value = g_gameState ? g_gameState->getTag(name) : std::int16_t{-1};
    // Without a comparison the tag just has to exist; one holding 0 passes.
    if (comparison.empty()) return value != -1;
    if (comparison[0] == u'<') return value < ReadScriptNumber(comparison.substr(1));
    if (comparison[0] == u'>') return value > ReadScriptNumber(comparison.substr(1));
    return value == ReadScriptNumber(comparison);
}

bool RandTermHolds(WStringView modulusText) {
    const std::int32_t modulus = ReadScriptNumber(modulusText);
    // The first test also keeps a modulus of 0 from dividing. "rand 4" holds when the random
    // number is a multiple of 4, and "rand 1" always holds.
    return modulus >= 1 && RandomInt() % modulus == 0;
}

bool SceneTermHolds(WStringView fragment) {
    const ScriptQueries* queries = GetScriptQueries();
    const auto name = queries ? queries->currentSceneName() : std::nullopt;
    // A part of the scene's name is enough, in either case of letters, whereas the item in hand
    // below must match its whole name.
    return name && ContainsNoCase(*name, fragment);
}

bool UseTermHolds(WStringView item) {
    const ScriptQueries* queries = GetScriptQueries();
    const auto inHand = queries ? queries->itemInHandName() : std::nullopt;
    return inHand && EqualsNoCase(*inHand, item);
}

bool ActionTermHolds(WStringView word) {
    const ScriptQueries* queries = GetScriptQueries();
    return queries && queries->testAction(word);
}

}  // namespace

// The inversion is applied last, to whatever the keyword gave, so "!" before a keyword that never
// holds makes a term that always does.
bool EventQueue::evaluateTerm(WStringView text) {
    const ConditionTerm term = ParseConditionTerm(text);
    const WStringView keyword = term.keyword, word1 = term.word1, word2 = term.word2;

    bool holds = false;
    if (EqualsNoCase(keyword, u"1")) {
        holds = true;
    } else if (EqualsNoCase(keyword, u"tag")) {
        holds = TagTermHolds(word1, word2);
    } else if (EqualsNoCase(keyword, u"rand")) {
        holds = RandTermHolds(word1);
    } else if (EqualsNoCase(keyword, u"scene")) {
        holds = SceneTermHolds(word1);
    } else if (EqualsNoCase(keyword, u"use")) {
        holds = UseTermHolds(word1);
    } else if (EqualsNoCase(keyword, u"action")) {
        holds = ActionTermHolds(word1);
    }
    // "0", "cheat", "debug" and every unknown keyword never hold.
    return holds != term.inverted;
}

bool EventQueue::evaluateCondition(WStringView condition) {
    condition = condition.substr(0, kConditionLength);
    if (condition.empty() || EqualsNoCase(condition, u"1")) return true;

    // One group "( ... )" is resolved first and stands as the digit of its value; what follows
    // its ")" is dropped. A "(" without a ")" after it makes the condition false.
    TextBuilder<kConditionLength + 1> resolved;
    // With only a and c set, "tag a,(tag b|tag c)" becomes "tag a,1". The "|" inside the group is
    // gone by then, so the outer terms must still all hold.
    const std::size_t open = condition.find(u'(');
    if (open != WStringView::npos) {
        const std::size_t close = condition.find(u')', open + 1);
        if (close == WStringView::npos) return false;
        // The group ends at the first ")", so groups do not nest: a second "(" inside reaches this
        // call without its ")" and makes the group false.
        const bool group = evaluateCondition(condition.substr(open + 1, close - open - 1));
        resolved.append(condition.substr(0, open));
        resolved.append(group ? u'1' : u'0');
        // The condition now points into resolved, which is why that buffer is declared outside
        // this block.
        condition = resolved.view();
    }

    // Terms are split at "," and "|"; any "|" makes them alternatives.
    const bool alternatives = condition.find(u'|') != WStringView::npos;
    std::size_t start = 0;
    while (start <= condition.size()) {
        std::size_t end = start;
        while (end < condition.size() && !IsConditionTermSeparator(condition[end])) ++end;
        if (end > start) {
            const bool holds = evaluateTerm(condition.substr(start, end - start));
            // The answer is settled here, so later terms are not evaluated and a "rand" among them
            // draws no number.
            if (alternatives && holds) return true;
            if (!alternatives && !holds) return false;
        }
        start = end + 1;
    }
    // Reached when no alternative held, or when every required term did. Mixing "," and "|"
    // outside a group makes all the terms alternatives, so "tag a,tag b|tag c" holds with b alone.
    return !alternatives;
}
