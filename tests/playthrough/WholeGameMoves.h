#pragma once
// The whole demo game as a player's moves: a replay written step by step (clicks, keys, text,
// waits on the game clock), with named checkpoints where a test looks at the state. A hidden-
// object level is played by clicking every item the scene holds once: the demo's levels list
// all their lines at once.
#include <string>
#include <utility>
#include <vector>

class WholeGameMoves {
public:
    struct Checkpoint {
        std::string name;
        double at;
    };

    // The moves of one whole game from a new profile: relaxed, or timed with the first level's
    // clock left to run out once.
    static WholeGameMoves Play(bool timed);

    const std::string& replay() const { return replay_; }
    const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
    double end() const { return t_; }

private:
    WholeGameMoves& At(double t);
    WholeGameMoves& Wait(double seconds);
    WholeGameMoves& Click(int x, int y, double after = 0.5);
    WholeGameMoves& Key(const std::string& key, double after = 0.5);
    WholeGameMoves& Text(const std::string& text, double after = 0.5);
    // Enter every `gap` seconds: it closes whatever box is up and does nothing without one.
    WholeGameMoves& Returns(int count, double gap = 1.0);
    WholeGameMoves& Check(const std::string& name);
    // Every item of the level's scene; `first` (picture names) one by one with their clue box
    // closed, then every other item.
    WholeGameMoves& FindAll(const std::string& level, const std::vector<std::string>& first = {});
    // Into the level from its map, every item found, the level's box closed: on to what follows.
    WholeGameMoves& Level(const std::string& level, const std::vector<std::string>& first = {});

    double t_ = 0;
    std::string replay_;
    std::vector<Checkpoint> checkpoints_;
};

// Where a click hits the hidden item: its position plus the opaque pixel nearest the middle of
// its picture (read from the demo's staged pictures). The level's crowns (its bonus-round items)
// instead of its other items when `crowns` is set.
std::vector<std::pair<int, int>> ItemClickPoints(const std::string& level,
                                                 const std::vector<std::string>& only, bool except,
                                                 bool crowns = false);
