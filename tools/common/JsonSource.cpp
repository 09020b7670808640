/*
 * Turns a failed JSON parse into a position and a short reason. Both public overloads go through
 * one template, which catches the library's exception, converts its byte count into line and
 * column and trims its message.
 */
#include "JsonSource.h"

#include <algorithm>

namespace {

// The JSON library's message without its own prefix and position:
// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while parsing
// value - unexpected ','; ..." becomes "unexpected ','; ...".
std::string Reason(std::string_view message) {
    // The colon is searched for from "column " on, so an earlier one cannot cut the message short.
    // A message without these marks stays whole.
    if (const auto column = message.find("column "); column != std::string_view::npos) {
        if (const auto colon = message.find(": ", column); colon != std::string_view::npos)
            message.remove_prefix(colon + 2);
    }
    if (message.starts_with("syntax error while parsing ")) {
        if (const auto dash = message.find(" - "); dash != std::string_view::npos)
            message.remove_prefix(dash + 3);
    }
    return std::string(message);
}

template <class Json>
JsonSyntaxError Parse(std::string_view text, Json& value) {
    try {
        // The assignment happens only after the parse has succeeded, which is what keeps the
        // caller's old value on an error.
        value = Json::parse(text);
        return {};
    } catch (const nlohmann::json::parse_error& error) {
        // `byte` counts the characters read, the offending one included.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        return {TextPosition(text, std::min(offset, text.size())), Reason(error.what())};
    }
}

}  // namespace

std::string TextPosition(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

JsonSyntaxError ParseJsonSource(std::string_view text, nlohmann::json& value) {
    return Parse(text, value);
}

JsonSyntaxError ParseJsonSource(std::string_view text, nlohmann::ordered_json& value) {
    return Parse(text, value);
}
