#include "script/ScriptFile.h"

#include <cstdlib>
#include <string>

// The text-file readers of the files layer are not there yet: until they are, no script file
// is found.
bool ReadScriptFileLines(WStringView, const std::function<void(WStringView line)>&) {
    return false;
}

float ReadScriptTime(WStringView text) {
    std::string ascii;
    for (char16_t c : text.substr(0, 31)) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
    return std::strtof(ascii.c_str(), nullptr);
}
