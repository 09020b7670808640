// fade and fadea: one scene object's fade when word2 names it, else the screen fade.
#include "app/commands/EventCommands.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"

namespace {

// The object is the this object for "this" (when there is one), else the first object whose
// name contains word2; "in" fades it in from opacity 0, anything else out from 255. Waits for
// its "fade" when `waits`; completes at once when there is no such object.
VerbEnd FadeObject(EventQueue& queue, const EventCommand& command, bool waits) {
    SceneObject* object = nullptr;
    if (queue.thisObject() && EqualsNoCase(command.word2, u"this")) {
        object = queue.thisObject();
    } else if (g_currentScene) {
        object = g_currentScene->FindByName(command.word2, 1, 0);
    }
    if (!object) return VerbEnd::AtOnce;
    object->StartFade(!EqualsNoCase(command.word1, u"in"), waits ? &queue : nullptr);
    return waits ? VerbEnd::Waits : VerbEnd::AtOnce;
}

// The Gui's screen fade with step 8 and interval 0.01 s, the queue as notify target; completes
// at once when the screen already is clear ("in") or black (anything else).
// `fadea` starts the same fade, which still tells the queue "fade" when it ends.
VerbEnd FadeScreen(EventQueue& queue, const EventCommand& command, bool waits) {
    if (!g_guiServices) return VerbEnd::AtOnce;
    ScreenFade& fade = g_guiServices->fade;
    const bool fadeIn = EqualsNoCase(command.word1, u"in");
    if (fadeIn ? !fade.Active() : fade.Black()) return VerbEnd::AtOnce;
    fade.StartFade(fadeIn ? FadeKind::In : FadeKind::Out, &queue, ScreenFade::kScriptStep,
                   ScreenFade::kScriptInterval);
    return waits ? VerbEnd::Waits : VerbEnd::AtOnce;
}

VerbEnd Fade(EventQueue& queue, const EventCommand& command, bool waits) {
    if (!command.word2.empty()) return FadeObject(queue, command, waits);
    return FadeScreen(queue, command, waits);
}

VerbEnd FadeAndWait(EventQueue& queue, const EventCommand& command) {
    return Fade(queue, command, true);
}

VerbEnd FadeWithoutWaiting(EventQueue& queue, const EventCommand& command) {
    return Fade(queue, command, false);
}

}  // namespace

void RegisterFadeCommands(VerbTable& verbs) {
    verbs.set(u"fade", FadeAndWait);
    verbs.set(u"fadea", FadeWithoutWaiting);
}
