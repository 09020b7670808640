#pragma once
// The pieces of an event script, in order: inline conditions and commands. The queue decides
// the conditions as it reads them; the content checker looks at every piece.
//
// A script is split at every comma and empty elements are skipped. An element holding "(" is an
// inline condition from the "(" to the first ")", the rest of the element ignored; without a
// ")" the condition goes on over the following elements, commas included, until one holds ")".
// Every other element is a command.
#include "platform/Text.h"
#include "script/EventCommand.h"
#include "script/TextBuilder.h"

// An inline condition holds at most 255 characters, commas inside it included.
inline constexpr std::size_t kInlineConditionLength = 255;

// Calls onCondition(WStringView condition) for each inline condition and onCommand(EventCommand&&)
// for each command element with a verb, in script order.
template <class OnCondition, class OnCommand>
void ForEachScriptPiece(WStringView script, OnCondition&& onCondition, OnCommand&& onCommand) {
    bool conditionOpen = false;
    TextBuilder<kInlineConditionLength> condition;
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find(u',', start);
        if (end == WStringView::npos) end = script.size();
        const WStringView element = script.substr(start, end - start);
        start = end + 1;
        if (element.empty()) continue;

        if (conditionOpen) {
            const std::size_t close = element.find(u')');
            condition.append(u',');
            condition.append(element.substr(0, close));
            if (close != WStringView::npos) {
                conditionOpen = false;
                onCondition(condition.view());
            }
            continue;
        }
        const std::size_t open = element.find(u'(');
        if (open != WStringView::npos) {
            const WStringView rest = element.substr(open + 1);
            const std::size_t close = rest.find(u')');
            condition.clear();
            condition.append(rest.substr(0, close));
            if (close != WStringView::npos) {
                onCondition(condition.view());
            } else {
                conditionOpen = true;
            }
            continue;
        }
        EventCommand command = ParseCommandWords(element);
        if (!command.verb.empty()) onCommand(std::move(command));
    }
}
