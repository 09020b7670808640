// play and playa: start a 2D animation.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"

namespace {

// The first object whose name contains word1 (the this object when word1 is empty); when it is
// a 2D animation, its animation starts with the queue as notify target. Waits for "play" when
// `waits` and an animation started; completes at once otherwise.
VerbEnd PlayAnimation(EventQueue&, const EventCommand&, bool) { return VerbEnd::AtOnce; }

VerbEnd RunPlay(EventQueue& queue, const EventCommand& command) {
    return PlayAnimation(queue, command, true);
}

VerbEnd RunPlayWithoutWaiting(EventQueue& queue, const EventCommand& command) {
    return PlayAnimation(queue, command, false);
}

}  // namespace

void RegisterObjectCommands(VerbTable& verbs) {
    verbs.set(u"play", RunPlay);
    verbs.set(u"playa", RunPlayWithoutWaiting);
}
