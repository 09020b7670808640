/*
 * Turns replay text into events, all or nothing. ParseReplay cuts the text into lines, and
 * ParseLine eats each line word by word through TakeWord while filling one event. Error text
 * travels back up as a return value, empty for success, and the first error makes Refused drop
 * what was parsed so far. One key table serves both ParseKey and ReplayKeyName, so a name that is
 * written out can be read back.
 */
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/GameWindow.h"
#include "platform/Text.h"
#include "platform/WindowMessage.h"

namespace {

// Removes the word and the blanks before it: "  2.5 click" yields "2.5" and leaves " click". At
// the end of the line the word is empty, which callers use both to notice a missing word and to
// check that none is left over.
std::string_view TakeWord(std::string_view& line) {
    const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

// The whole word must be a number, so "2.5x" fails although from_chars would accept its start.
// from_chars also reads "inf" and "nan", which the isfinite test turns away.
bool ParseNumber(std::string_view word, double& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && end == word.data() + word.size() &&
           std::isfinite(value);
}

// Alt is part of a row's identity: Return has a row with it and one without, while F4 is known
// only with it.
struct NamedKey {
    std::string_view name;
    int key;
    bool alt;
};

// Keys with a name of their own; letters and digits are named by their character.
constexpr NamedKey kNamedKeys[] = {
    {"escape", vk::kEscape, false},  {"return", vk::kReturn, false},   {"space", vk::kSpace, false},
    {"backspace", vk::kBack, false}, {"delete", vk::kDelete, false},   {"f3", vk::kF3, false},
    {"f5", vk::kF5, false},          {"f11", vk::kF11, false},         {"f12", vk::kF12, false},
    {"alt+f4", vk::kF4, true},       {"alt+return", vk::kReturn, true}};

bool ParseKey(std::string_view name, ReplayEvent& event) {
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) {
            event.key = named.key;
            event.alt = named.alt;
            return true;
        }
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Letters count up from kA, so "c" becomes kA + 2; capitals match nothing. The event's alt
        // keeps its default of false here.
        event.key = vk::kA + (name[0] - 'a');
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        event.key = vk::k0 + (name[0] - '0');
        return true;
    }
    return false;
}

// The error text when the line holds no point inside the view; the input handlers turn the
// point into whole pixels, which is defined only for values an int can hold.
std::string ParsePoint(std::string_view verb, std::string_view& rest, ReplayEvent& event) {
    double x = 0, y = 0;
    if (!ParseNumber(TakeWord(rest), x) || !ParseNumber(TakeWord(rest), y))
        return std::string(verb) + " needs x and y";
    // The upper bounds are exclusive: x equal to kViewWidth is already outside. Fractions are
    // kept.
    if (x < 0 || x >= kViewWidth || y < 0 || y >= kViewHeight)
        return std::string(verb) + " x and y lie outside the " + std::to_string(kViewWidth) +
               " x " + std::to_string(kViewHeight) + " window";
    event.x = static_cast<float>(x);
    event.y = static_cast<float>(y);
    return "";
}

// One line into an event; the error text when it does not parse.
std::string ParseLine(std::string_view line, ReplayEvent& event) {
    double seconds = 0;
    if (!ParseNumber(TakeWord(line), seconds) || seconds < 0)
        return "a line starts with its time in seconds";
    event.seconds = seconds;
    const std::string_view verb = TakeWord(line);
    using Kind = ReplayEvent::Kind;
    static constexpr std::pair<std::string_view, Kind> kPointVerbs[] = {
        {"click", Kind::Click},
        {"down", Kind::Down},
        {"up", Kind::Up},
        {"rclick", Kind::RightClick},
        {"move", Kind::Move}};
    // The verbs in this table share one form, so a new one that takes a point needs only a row.
    for (const auto& [name, kind] : kPointVerbs) {
        if (verb != name) continue;
        event.kind = kind;
        if (std::string error = ParsePoint(name, line, event); !error.empty()) return error;
        return TakeWord(line).empty() ? "" : "too many words";
    }
    if (verb == "key") {
        event.kind = Kind::Key;
        const std::string_view name = TakeWord(line);
        if (!ParseKey(name, event))
            return "unknown key name \"" + std::string(name) +
                   "\" (the keys are escape, return, space, backspace, delete, a..z, 0..9, f3, "
                   "f5, f11, f12, alt+f4 and alt+return)";
        return TakeWord(line).empty() ? "" : "too many words";
    }
    if (verb == "text") {
        event.kind = Kind::Text;
        // Only the blanks before the text are skipped. Inner and trailing ones belong to it, so
        // "4.2 text Anna B " types the last space too.
        const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
        event.text = std::string(line.substr(start));
        return event.text.empty() ? "text needs the characters to type" : "";
    }
    if (verb == "char") {
        // One typed character by its code: the form for a space, which a text line cannot
        // start with.
        event.kind = Kind::Text;
        double code = 0;
        // The range is tested on the double, because converting a value that does not fit the
        // integer type is undefined. 65 becomes "A", while 65.5 fails the floor comparison.
        if (!ParseNumber(TakeWord(line), code) || code != std::floor(code) || code < 32 ||
            code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return "char needs a character code from 32 to 1114111 (not a surrogate)";
        event.text = CodePointToUtf8(static_cast<char32_t>(code));
        return TakeWord(line).empty() ? "" : "too many words";
    }
    if (verb == "focus") {
        event.kind = Kind::Focus;
        const std::string_view state = TakeWord(line);
        if (state != "on" && state != "off") return "focus is on or off";
        event.focus = state == "on";
        return TakeWord(line).empty() ? "" : "too many words";
    }
    return "unknown event \"" + std::string(verb) + "\"";
}

// Clearing the events keeps a caller from playing the first half of a refused file.
ReplayParse& Refused(ReplayParse& result, int lineNumber, std::string error) {
    result.events.clear();
    result.errorLine = lineNumber;
    result.error = std::move(error);
    return result;
}

}  // namespace

// Builds UTF-16 first, with a surrogate pair above 0xFFFF: for 0x1F600 the offset 0xF600 splits
// into 0xD83D and 0xDE00. The argument must be at most 0x10FFFF and not itself a surrogate, as
// ParseLine ensures.
std::string CodePointToUtf8(char32_t c) {
    WString units;
    if (c < 0x10000) {
        units += static_cast<char16_t>(c);
    } else {
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return Utf16ToUtf8(units);
}

// The table is searched first. With Alt held nothing outside it has a name, so Alt with a letter
// gives an empty string, as does F4 without Alt.
std::string ReplayKeyName(int key, bool alt) {
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key && named.alt == alt) return std::string(named.name);
    if (alt) return "";
    if (key >= vk::kA && key < vk::kA + 26) return std::string(1, char('a' + (key - vk::kA)));
    if (key >= vk::k0 && key < vk::k0 + 10) return std::string(1, char('0' + (key - vk::k0)));
    return "";
}

ReplayParse ParseReplay(std::string_view text) {
    ReplayParse result;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // what an editor shows.
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Skips the newline as well; the clamp covers a last line that has none.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Files with CRLF line ends would otherwise carry the '\r' into the last word or the typed
        // text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ReplayEvent event;
        if (std::string error = ParseLine(line, event); !error.empty())
            return Refused(result, lineNumber, std::move(error));
        // Input happens in the order of its lines: a line that goes back in time is a mistake.
        if (!result.events.empty() && event.seconds < result.events.back().seconds)
            return Refused(result, lineNumber, "this line's time is before the line above it");
        result.events.push_back(std::move(event));
    }
    return result;
}
