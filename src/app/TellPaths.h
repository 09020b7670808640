#pragma once
// --tell-paths: where a player's files live, for the game in g_app.dataFolder (the game's title
// names its folders). One "what: where" line each.
#include <string>

std::string TellPathsText();
