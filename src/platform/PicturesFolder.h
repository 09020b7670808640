#pragma once
// The user's pictures folder, where the game's screenshots go: the PICTURES entry of the
// desktop's user-dirs.dirs (in $XDG_CONFIG_HOME), else ~/Pictures.
#include <filesystem>
#include <optional>
#include <string_view>

// The folder that a user-dirs.dirs text names for XDG_PICTURES_DIR, or nothing when the text has
// no usable entry. The value is quoted and is either "$HOME" followed by an optional "/..." or an
// absolute path; a later entry wins.
std::optional<std::filesystem::path> PicturesFolderFromUserDirs(std::string_view text,
                                                                const std::filesystem::path& home);

// The pictures folder of this user (it may not exist yet).
std::filesystem::path PicturesFolder();
