// The event script parser, the condition evaluator and the queue's scheduling on any text.
// Input: UTF-16LE units (at most 2048 of them), used as an event script and as a condition.
#include <cstddef>
#include <cstdint>

#include "app/commands/StateVerbs.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WString text;
    for (std::size_t i = 0; i + 1 < size && text.size() < 2048; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    GameState state;
    state.setTag(u"a", 0);
    state.setTag(u"hint_count", 3);
    state.setState(u"last_location", u"node1");
    EventQueue queue;
    RegisterStateVerbs(queue.verbs());

    EventQueue::evaluateCondition(text);
    queue.enqueueScript(text, nullptr);
    // Run what was queued: every verb is known to complete, at once or on the wait timer.
    for (int frame = 0; frame < 64 && queue.isBusy(); ++frame) {
        queue.updateQueue(0.5f);
        queue.commandDone(u"fade");
    }
    queue.clearQueue();
    return 0;
}
