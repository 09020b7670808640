#pragma once
// Replay files: timed input, one event a line, the time in seconds of game clock first:
//
//   2.5 click 400 300     a left press and release at the point
//   2.6 down 10 10        the left button pressed (a drag starts)
//   2.9 up 60 10          and released
//   3.0 rclick 10 10      a right press and release
//   4.0 key escape        a key pressed and released (escape, return, space, backspace, delete,
//                         a..z, 0..9, f3, f5, f11, f12, alt+f4, alt+return)
//   4.2 text Anna         typed characters (the rest of the line, UTF-8)
//   4.3 char 32           one typed character by its code (a space: a text line cannot start
//                         with one)
//   5.0 move 200 100      the pointer moves
//   6.0 focus off         the game loses activation (and "focus on" regains it)
//
// Empty lines and lines starting with '#' are ignored. Lines are in time order (equal times keep
// their order); a line whose time is before the one above it is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ReplayEvent {
    enum class Kind : std::uint8_t { Click, Down, Up, RightClick, Key, Text, Move, Focus };
    double seconds = 0;
    Kind kind = Kind::Move;
    float x = 0, y = 0;
    int key = 0;  // virtual key
    bool alt = false;
    std::string text;
    bool focus = false;
};

struct ReplayParse {
    std::vector<ReplayEvent> events;  // in the order of their lines, which is time order
    int errorLine = 0;                // the first line that does not parse (1-based), or 0
    std::string error;
};

ReplayParse ParseReplay(std::string_view text);

// The name a replay line gives the key (with Alt held or not); empty for a key it cannot name.
std::string ReplayKeyName(int key, bool alt);
// One Unicode code point as UTF-8.
std::string CodePointToUtf8(char32_t c);
