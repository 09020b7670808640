#pragma once
// Shared fixtures of the script tests: a fresh game state and queue, readable command lists,
// and condition queries whose answers a test sets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "script/ScriptQueries.h"

// "verb word1 word2 word3 word4" with the empty trailing words left off and the others kept as
// "" so that positions stay visible: {"tag", "a", "", "x"} reads "tag|a||x".
inline std::string Describe(const EventCommand& c) {
    std::string text = Utf16ToUtf8(c.verb);
    const WStringView words[] = {c.word1, c.word2, c.word3, c.word4};
    std::size_t last = 4;
    while (last > 0 && words[last - 1].empty()) --last;
    for (std::size_t i = 0; i < last; ++i) text += "|" + Utf16ToUtf8(words[i]);
    return text;
}

inline std::vector<std::string> Describe(const EventQueue& queue) {
    std::vector<std::string> out;
    for (const EventCommand& c : queue.commands()) out.push_back(Describe(c));
    return out;
}

class FakeQueries : public ScriptQueries {
public:
    std::optional<WString> sceneName;
    std::optional<WString> itemInHand;
    WString acceptedAction;

    std::optional<WStringView> currentSceneName() const override {
        if (!sceneName) return std::nullopt;
        return WStringView(*sceneName);
    }
    std::optional<WStringView> itemInHandName() const override {
        if (!itemInHand) return std::nullopt;
        return WStringView(*itemInHand);
    }
    bool testAction(WStringView word) const override {
        return !acceptedAction.empty() && word == acceptedAction;
    }
};

// A game state and a queue that are the process-wide ones for the test, and the fake queries.
class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture() { SetScriptQueries(&queries); }
    ~ScriptFixture() override { SetScriptQueries(nullptr); }

    GameState state;
    EventQueue queue;
    FakeQueries queries;
};
