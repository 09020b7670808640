#pragma once

#include "script/EventQueue.h"

// A queue whose "fade" verb waits until an object's fade notifies it.
inline void AddWaitingFadeVerb(EventQueue& queue) {
    queue.verbs().set(u"fade", [](EventQueue&, const EventCommand&) { return VerbEnd::Waits; });
}

// Empties the queue and starts a waiting "fade" command; true when it is running.
inline bool StartWaitingFade(EventQueue& queue) {
    queue.clearQueue();
    queue.enqueueScript(u"fade", nullptr);
    queue.updateQueue(0);
    return queue.isCommandRunning();
}
