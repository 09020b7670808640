/*
 * Finds changed tags and states by comparing the game's lists with copies from the previous look.
 * Start sets those copies, and each Look reports the differences, renews the copies and drops old
 * reports. A value that changes and returns between two looks goes unseen.
 */
#include "app/authoring/StateChanges.h"

#include <algorithm>

namespace {

template <class Entry>
bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    // Order counts here: the same entries in another order are unequal, but the full comparison
    // then reports nothing.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Entry& x, const Entry& y) {
        return x.name == y.name && x.value == y.value;
    });
}

template <class Entry>
const Entry* Named(const std::vector<Entry>& entries, const GameState::Name& name) {
    for (const Entry& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string ValueText(const GameState::Tag& tag) {
    return std::to_string(tag.value);
}

std::string ValueText(const GameState::State& state) {
    return "\"" + Utf16ToUtf8(state.value) + "\"";
}

// Every entry of `now` that is new or holds another value than in `before`, then every entry
// of `before` that is gone; `before` then becomes `now`.
template <class Entry, class Keep>
void Compare(const char* what, std::vector<Entry>& before, const std::vector<Entry>& now,
             Keep keep) {
    if (SameEntries(before, now)) return;  // the usual frame: nothing changed
    for (const Entry& entry : now) {
        const Entry* old = Named(before, entry.name);
        // A tag going from 1 to 2 is kept as its name and "= 2"; the old value is not shown.
        if (!old || !(old->value == entry.value))
            keep(std::string(what) + " " + Utf16ToUtf8(entry.name) + " = " + ValueText(entry));
    }
    for (const Entry& entry : before)
        if (!Named(now, entry.name))
            keep(std::string(what) + " " + Utf16ToUtf8(entry.name) + " removed");
    // Copied only after both loops, which still need the old entries.
    before = now;
}

}  // namespace

// Without this call the first Look would report every entry as new.
void StateChanges::Start(const GameState& state) {
    tags_ = state.tags();
    states_ = state.states();
    recent_.clear();
}

void StateChanges::Look(const GameState& state, double now) {
    auto keep = [&](std::string text) { Keep(std::move(text), now); };
    Compare("tag", tags_, state.tags(), keep);
    Compare("state", states_, state.states(), keep);
    // The newest change is at the front, so both limits trim from the back.
    while (!recent_.empty() &&
           (now - recent_.back().seconds > kKeepSeconds || recent_.size() > kMaxKept))
        recent_.pop_back();
}

void StateChanges::Keep(std::string text, double now) {
    recent_.push_front({std::move(text), now});
}
