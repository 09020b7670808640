/*
 * Builds the script layer's state dump as JSON, with texts converted to UTF-8. Two functions
 * render a given store or queue, and ScriptStateJson joins their results for the global objects.
 * The queue's running command is shown apart from the pending ones, although both sit in the same
 * list.
 */
#include "script/ScriptStateJson.h"

#include "platform/Singletons.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

// The command as its words, the empty trailing ones left off.
nlohmann::json CommandJson(const EventCommand& command) {
    const WStringView words[] = {command.verb, command.word1, command.word2, command.word3,
                                 command.word4};
    // Only trailing empty words go, so positions keep their meaning: a verb "a" with only word2
    // set to "b" gives ["a", "", "b"]. The verb stays even when empty.
    std::size_t count = std::size(words);
    while (count > 1 && words[count - 1].empty()) --count;
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) out.push_back(Utf16ToUtf8(words[i]));
    return out;
}

}  // namespace

nlohmann::json GameStateJson(const GameState& state) {
    // Made an array up front, so an empty list is dumped as [] and not as null.
    nlohmann::json tags = nlohmann::json::array();
    for (const GameState::Tag& tag : state.tags()) {
        tags.push_back({{"name", Utf16ToUtf8(tag.name)}, {"value", tag.value}});
    }
    nlohmann::json states = nlohmann::json::array();
    for (const GameState::State& s : state.states()) {
        states.push_back({{"name", Utf16ToUtf8(s.name)}, {"value", Utf16ToUtf8(s.value)}});
    }
    return {{"tags", tags}, {"states", states}};
}

nlohmann::json EventQueueJson(const EventQueue& queue) {
    nlohmann::json pending = nlohmann::json::array();
    for (const EventCommand& command : queue.commands()) {
        // Compared by address, because an equal command may be queued again behind the running
        // one.
        if (&command != queue.currentCommand()) pending.push_back(CommandJson(command));
    }
    const EventCommand* running = queue.currentCommand();
    return {
        {"busy", queue.isBusy()},
        {"locked", queue.isLocked()},
        {"inputBlocked", queue.isInputBlocked()},
        {"running", running ? CommandJson(*running) : nlohmann::json()},
        {"pending", pending},
        {"lastFinished", Utf16ToUtf8(queue.lastFinishedVerb())},
        {"waitTimer", queue.waitTimer()},
    };
}

nlohmann::json ScriptStateJson() {
    nlohmann::json out = g_gameState ? GameStateJson(*g_gameState)
                                     : nlohmann::json{{"tags", nullptr}, {"states", nullptr}};
    out["queue"] = g_eventQueue ? EventQueueJson(*g_eventQueue) : nlohmann::json();
    return out;
}
