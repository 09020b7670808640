#pragma once
// The user's folders of a Linux desktop, and safe file names built from content texts.
#include <filesystem>
#include <string>

#include "platform/Text.h"

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path ConfigHomeFolder();
// $XDG_DATA_HOME, else ~/.local/share (where the player profiles live).
std::filesystem::path DataHomeFolder();
// The folder of a game's player profiles (its slot files): brackwell/<title> in DataHomeFolder().
std::filesystem::path ProfileFolder(WStringView title);
// $XDG_RUNTIME_DIR, else /tmp.
std::filesystem::path RuntimeFolder();

// The folder of the running program (the demo game is built beside it).
std::filesystem::path ExecutableFolder();

// A file or folder name made from content (the title, a player name): letters, digits, space,
// '-', '_' and '.' are kept, every other character becomes '_', and a name made only of dots
// becomes underscores, so the result never holds a separator and is never "." or "..".
std::string SafeFileName(WStringView text);
