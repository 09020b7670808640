#pragma once
// What changed in the game state lately, for the inspector's panel: each frame the tags and
// states are compared with the frame before, and every new value, changed value and removal is
// kept with its time for a few seconds. Only reads the state.
#include <deque>
#include <string>
#include <vector>

#include "script/GameState.h"

class StateChanges {
public:
    static constexpr double kKeepSeconds = 5.0;
    static constexpr std::size_t kMaxKept = 64;

    struct Change {
        std::string text;  // "tag level_done = 1", "state n1_item0 = key.png", "tag x removed"
        double seconds = 0;
    };

    // The state as it stands becomes the baseline: nothing counts as changed yet.
    void Start(const GameState& state);
    // Compares with the last look and keeps the differences at `now`; forgets old ones.
    void Look(const GameState& state, double now);
    // Newest first.
    const std::deque<Change>& Recent() const { return recent_; }

private:
    void Keep(std::string text, double now);

    std::vector<GameState::Tag> tags_;
    std::vector<GameState::State> states_;
    std::deque<Change> recent_;
};
