#pragma once
// The Gui's section of --dump-state: the screen fade, the object under the pointer and whether
// the player may act on the scene.
#include <nlohmann/json.hpp>

// {"gui": {"fade": {"kind", "alpha"}, "hover", "inputAllowed"}}; "gui" is null without a Gui.
nlohmann::json GuiStateJson();
