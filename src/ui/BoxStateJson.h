#pragma once
// The box layer's part of the state dump: "boxes" (the open and suspended box, the pause panel)
// and "player" (the profile in play and where profiles live).
#include <nlohmann/json.hpp>

nlohmann::json BoxStateJson();
