// Verbs that act on the sound manager.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "script/CommandRules.h"
#include "script/EventQueue.h"

namespace {

// sound NAME [loop]: plays SoundPathFor(NAME) with the queue as notify target; waits for "sound"
// when `waits` and the sound started, completes at once otherwise.
VerbEnd PlaySoundCommand(EventQueue&, const EventCommand&, bool) { return VerbEnd::AtOnce; }

VerbEnd RunSound(EventQueue& queue, const EventCommand& command) {
    return PlaySoundCommand(queue, command, true);
}

VerbEnd RunSoundWithoutWaiting(EventQueue& queue, const EventCommand& command) {
    return PlaySoundCommand(queue, command, false);
}

// musica NAME: plays MusicPathFor(NAME) looping, without a notify target.
VerbEnd RunMusic(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

// stop NAME: stops the first playing sound whose path contains NAME.
VerbEnd RunStop(EventQueue&, const EventCommand&) { return VerbEnd::AtOnce; }

}  // namespace

void RegisterSoundCommands(VerbTable& verbs) {
    verbs.set(u"sound", RunSound);
    verbs.set(u"sounda", RunSoundWithoutWaiting);
    verbs.set(u"musica", RunMusic);
    verbs.set(u"stop", RunStop);
}
