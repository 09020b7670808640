#pragma once
// Reads a JSON source (a recipe, a scene) and says where it stops being JSON: "line 3, column 14"
// and what the reader expected there.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

struct JsonSyntaxError {
    std::string where;  // "line L, column C"; empty when the text parsed
    std::string what;
};

// "line L, column C" of the byte at `offset` (0-based) of `text`; columns count bytes from 1.
std::string TextPosition(std::string_view text, std::size_t offset);

// Parses `text` into `value`; on a syntax error leaves `value` alone and returns where and why.
JsonSyntaxError ParseJsonSource(std::string_view text, nlohmann::json& value);
JsonSyntaxError ParseJsonSource(std::string_view text, nlohmann::ordered_json& value);
