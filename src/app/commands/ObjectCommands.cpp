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

// play starts the animation with the queue as notify target and waits for its "play". playa
// starts it without one: a notice from an animation nobody waits for could otherwise end a
// later, unrelated play command early. Both complete at once when no animation was found.
VerbEnd PlayAnimation(EventQueue& queue, const EventCommand& command, bool waits) {
    Animation2D* animation = AnimationNamedBy(queue, command);
    if (!animation) return VerbEnd::AtOnce;
    animation->Start();
    animation->notifyTarget = waits ? &queue : nullptr;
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
