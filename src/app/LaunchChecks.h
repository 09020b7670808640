#pragma once
// What the command line asks for that cannot work, found before the game starts: a game folder
// that holds no game, and timed outputs that fall after the run's known end.
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct GameFolderChoice {
    std::filesystem::path folder;
    std::string error;  // empty when `folder` holds a game
};

// The folders where a game is looked for when none is named: beside the program (a build tree),
// then the shared data of an installed program (<prefix>/share/keldmoor/demo).
std::vector<std::filesystem::path> DefaultGameFolders();
// The named folder, or the first default folder that holds a game; the error says what is
// missing and where the game was looked for.
GameFolderChoice ChooseGameFolder(const LaunchOptions& options);

// An error for a --screenshot-at or --dump-state-at time after the end of the run, when the end
// is known at start (--seconds, or --frames on a fixed time step); else empty.
std::string CheckTimedOutputs(const LaunchOptions& options);
