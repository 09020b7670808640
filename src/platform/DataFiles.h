#pragma once
// Loose files inside the data folder (g_app.dataFolder). Content paths keep their backslashes;
// here they become '/'. Absolute paths and ".." are refused, so content can never name a file
// outside the data folder. Game data is made on file systems that ignore letter case, so a name
// without a file of its exact spelling is matched without regard to ASCII case.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Text.h"

// The file on disk for a relative path inside a data folder, or nothing when the path is
// refused or no regular file matches.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& dataFolder,
                                                  std::string_view relativePath);
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& dataFolder,
                                                  WStringView relativePath);
// The same inside g_app.dataFolder.
std::optional<std::filesystem::path> FindDataFile(WStringView relativePath);

// True when the folder holds a game: at least one data/*.dat archive (letter case ignored).
bool HoldsDataArchives(const std::filesystem::path& folder);

// True when a loose file of that name exists in the data folder; archives are not consulted.
bool FileExists(WStringView relativePath);
