/*
 * Keeps verbs and their handlers in a list searched from the front. Setting and finding compare in
 * the same way, so "Say" followed by "SAY" changes one entry instead of adding another.
 */
#include "script/VerbTable.h"

#include <algorithm>

#include "platform/NameMatch.h"

void VerbTable::set(WStringView verb, VerbHandler handler) {
    for (Entry& entry : entries_) {
        if (EqualsNoCase(entry.verb, verb)) {
            entry.handler = handler;
            return;
        }
    }
    entries_.push_back({FixedWString<64>(verb), handler});
}

VerbHandler VerbTable::find(WStringView verb) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return EqualsNoCase(entry.verb, verb);
    });
    return found != entries_.end() ? found->handler : nullptr;
}
