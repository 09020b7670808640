/*
 * Handles the verbs that change the event queue's lock and wait timer or the game state's tags and
 * states. Only a wait for a positive time holds the queue; the rest complete at once, and the tag
 * and state verbs do nothing without a game state.
 */
#include "app/commands/StateVerbs.h"

#include "platform/Singletons.h"
#include "script/CommandRules.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "script/ScriptWords.h"

namespace {

VerbEnd Lock(EventQueue& queue, const EventCommand&) {
    queue.setLocked(true);
    return VerbEnd::AtOnce;
}

VerbEnd Unlock(EventQueue& queue, const EventCommand&) {
    queue.setLocked(false);
    return VerbEnd::AtOnce;
}

// A wait of no time (or no number) would never run out, so it completes at once.
VerbEnd Wait(EventQueue& queue, const EventCommand& command) {
    const float seconds = ReadScriptTime(command.word1);
    // The negated test also catches NaN, which "seconds <= 0" would let through to the timer.
    if (!(seconds > 0)) return VerbEnd::AtOnce;
    queue.setWaitTimer(seconds);
    return VerbEnd::Waits;
}

VerbEnd Tag(EventQueue&, const EventCommand& command) {
    // The three words are passed on as written; ApplyTagCommand gives them their meaning.
    if (g_gameState) ApplyTagCommand(*g_gameState, command.word1, command.word2, command.word3);
    return VerbEnd::AtOnce;
}

VerbEnd RemoveTag(EventQueue&, const EventCommand& command) {
    if (g_gameState) g_gameState->removeTag(command.word1);
    return VerbEnd::AtOnce;
}

VerbEnd State(EventQueue&, const EventCommand& command) {
    if (g_gameState) g_gameState->setState(command.word1, command.word2);
    return VerbEnd::AtOnce;
}

VerbEnd RemoveState(EventQueue&, const EventCommand& command) {
    if (g_gameState) g_gameState->removeState(command.word1);
    return VerbEnd::AtOnce;
}

}  // namespace

// RegisterStateCommands calls this first, then adds node and quit to the same table.
void RegisterStateVerbs(VerbTable& verbs) {
    verbs.set(u"lock", Lock);
    verbs.set(u"unlock", Unlock);
    verbs.set(u"wait", Wait);
    verbs.set(u"tag", Tag);
    verbs.set(u"removetag", RemoveTag);
    verbs.set(u"state", State);
    verbs.set(u"removestate", RemoveState);
}
