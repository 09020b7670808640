// play and playa: start a 2D animation.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "scene/Animation2D.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"

namespace {

// The first object whose name contains word1 (the this object when word1 is empty), when it is
// a 2D animation.
Animation2D* AnimationNamedBy(const EventQueue& queue, const EventCommand& command) {
    SceneObject* object = nullptr;
    if (command.word1.empty()) {
        object = queue.thisObject();
    } else if (g_currentScene) {
        object = g_currentScene->FindByName(command.word1, 1, 0);
    }
    if (!object || object->kind != kTagAnimation2D) return nullptr;
    return static_cast<Animation2D*>(object);
}

// Both start the animation with the queue as notify target; play waits for its "play", playa
// does not. Notices match by name only, so the end of a playa animation completes a later play
// command that is still running, as a sounda sound does for a later sound command. Both
// complete at once when no animation was found.
VerbEnd PlayAnimation(EventQueue& queue, const EventCommand& command, bool waits) {
    Animation2D* animation = AnimationNamedBy(queue, command);
    if (!animation) return VerbEnd::AtOnce;
    animation->Start();
    animation->notifyTarget = &queue;
    return waits ? VerbEnd::Waits : VerbEnd::AtOnce;
}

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
