#pragma once
// The current screen's part of the state dump: {"screen": ...} with its type (the first word of
// the scene's screen type), kind, level clock and idle time, and what the screen itself adds;
// null while no screen exists.
#include <nlohmann/json.hpp>

nlohmann::json ScreenStateJson();
