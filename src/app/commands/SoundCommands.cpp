// Verbs that act on the sound manager. Without a sound device there is no manager: every sound
// request is skipped and the verbs complete at once.
#include "app/commands/EventCommands.h"
#include "audio/SoundManager.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "script/CommandRules.h"
#include "script/EventQueue.h"

namespace {

// sound NAME [loop]: plays SoundPathFor(NAME) with the queue as notify target; waits for "sound"
// when `waits` and the sound started, completes at once otherwise.
VerbEnd PlaySoundCommand(EventQueue& queue, const EventCommand& command, bool waits) {
    if (!g_soundManager) return VerbEnd::AtOnce;
    const bool loop = EqualsNoCase(command.word2, u"loop");
    const bool started = g_soundManager->PlaySound(SoundPathFor(command.word1), loop, &queue);
    return started && waits ? VerbEnd::Waits : VerbEnd::AtOnce;
}

VerbEnd RunSound(EventQueue& queue, const EventCommand& command) {
    return PlaySoundCommand(queue, command, true);
}

VerbEnd RunSoundWithoutWaiting(EventQueue& queue, const EventCommand& command) {
    return PlaySoundCommand(queue, command, false);
}

// musica NAME: plays MusicPathFor(NAME) looping, without a notify target.
VerbEnd RunMusic(EventQueue&, const EventCommand& command) {
    if (g_soundManager) g_soundManager->PlaySound(MusicPathFor(command.word1), true, nullptr);
    return VerbEnd::AtOnce;
}

// stop NAME: stops the first playing sound whose path contains NAME. A command without a name
// names no sound and stops nothing (an empty fragment would match whichever sound is lowest).
VerbEnd RunStop(EventQueue&, const EventCommand& command) {
    if (g_soundManager && !command.word1.empty()) g_soundManager->StopSound(command.word1);
    return VerbEnd::AtOnce;
}

}  // namespace

void RegisterSoundCommands(VerbTable& verbs) {
    verbs.set(u"sound", RunSound);
    verbs.set(u"sounda", RunSoundWithoutWaiting);
    verbs.set(u"musica", RunMusic);
    verbs.set(u"stop", RunStop);
}
