#pragma once
// Reading the lines of an event script file "text\scripts\<name>.txt".
#include <functional>

#include "platform/Text.h"

// Calls onLine with every line (line end removed, at most 255 characters) in file order; false
// when the file cannot be opened.
bool ReadScriptFileLines(WStringView name, const std::function<void(WStringView line)>& onLine);
