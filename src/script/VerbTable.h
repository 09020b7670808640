#pragma once
// The handlers of the event command verbs. The handlers live above everything they touch, so the
// application registers them; a verb without a handler does nothing and completes at once.
#include <cstddef>
#include <vector>

#include "platform/Text.h"
#include "script/EventCommand.h"

class EventQueue;

// How a verb ends: AtOnce makes the queue send the command's own completion notice as soon as
// the handler returns; Waits leaves the command running until a matching notice arrives.
enum class VerbEnd { AtOnce, Waits };

using VerbHandler = VerbEnd (*)(EventQueue& queue, const EventCommand& command);

class VerbTable {
public:
    // Verbs are matched as whole words ignoring ASCII case; setting a verb again replaces it.
    void set(WStringView verb, VerbHandler handler);
    VerbHandler find(WStringView verb) const;  // null when the verb has no handler
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        FixedWString<64> verb;
        VerbHandler handler;
    };
    std::vector<Entry> entries_;
};
