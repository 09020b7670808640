#pragma once
// Whole files outside the archives: loose content inside the data folder (logos, pictures not in
// an archive) and files named by a host path (the archive tool). Content paths keep their
// backslashes; the data folder lookup turns them into '/', refuses absolute paths and "..", and
// falls back to a name that differs only in ASCII case.
#include <filesystem>

#include "files/FileBuffer.h"
#include "platform/Text.h"

// Not found when the file is missing, unreadable or larger than 4 GiB - 1 bytes (the size of a
// file the engine can hold).
FileBuffer ReadDiskFile(const std::filesystem::path& file);
FileBuffer ReadLooseFile(const std::filesystem::path& dataFolder, WStringView relativePath);
