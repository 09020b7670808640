#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/WindowMessage.h"

namespace {

std::string_view TakeWord(std::string_view& line) {
    const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

bool ParseNumber(std::string_view word, double& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && end == word.data() + word.size() &&
           std::isfinite(value);
}

bool ParseKey(std::string_view name, ReplayEvent& event) {
    if (name == "alt+f4") {
        event.key = vk::kF4;
        event.alt = true;
        return true;
    }
    struct Named { std::string_view name; int key; };
    static constexpr Named kNames[] = {{"escape", vk::kEscape}, {"return", vk::kReturn},
                                       {"space", vk::kSpace}, {"backspace", vk::kBack},
                                       {"delete", vk::kDelete}};
    for (const Named& named : kNames) {
        if (name == named.name) {
            event.key = named.key;
            return true;
        }
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        event.key = vk::kA + (name[0] - 'a');
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        event.key = vk::k0 + (name[0] - '0');
        return true;
    }
    return false;
}

bool ParsePoint(std::string_view& rest, ReplayEvent& event) {
    double x = 0, y = 0;
    if (!ParseNumber(TakeWord(rest), x) || !ParseNumber(TakeWord(rest), y)) return false;
    event.x = static_cast<float>(x);
    event.y = static_cast<float>(y);
    return true;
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
        {"click", Kind::Click}, {"down", Kind::Down}, {"up", Kind::Up},
        {"rclick", Kind::RightClick}, {"move", Kind::Move}};
    for (const auto& [name, kind] : kPointVerbs) {
        if (verb != name) continue;
        event.kind = kind;
        if (!ParsePoint(line, event)) return std::string(name) + " needs x and y";
        return TakeWord(line).empty() ? "" : "too many words";
    }
    if (verb == "key") {
        event.kind = Kind::Key;
        if (!ParseKey(TakeWord(line), event)) return "unknown key name";
        return TakeWord(line).empty() ? "" : "too many words";
    }
    if (verb == "text") {
        event.kind = Kind::Text;
        const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
        event.text = std::string(line.substr(start));
        return event.text.empty() ? "text needs the characters to type" : "";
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

}  // namespace

ReplayParse ParseReplay(std::string_view text) {
    ReplayParse result;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ReplayEvent event;
        if (std::string error = ParseLine(line, event); !error.empty()) {
            result.events.clear();
            result.errorLine = lineNumber;
            result.error = std::move(error);
            return result;
        }
        result.events.push_back(std::move(event));
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.seconds < b.seconds; });
    return result;
}
