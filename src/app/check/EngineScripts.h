#pragma once
// The scripts the engine's own screens and boxes queue in a scene of a screen type, for the
// checker's walk: the ways between scenes that no content file holds.
#include <vector>

#include "platform/Text.h"

std::vector<WStringView> EngineScriptsOf(WStringView screenType);
