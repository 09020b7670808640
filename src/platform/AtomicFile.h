#pragma once
// Saved data is written to a temporary file in the same folder, flushed to disk, then renamed
// over the old file: a crash never leaves a half-written file behind.
#include <cstddef>
#include <filesystem>
#include <string_view>

// Creates the folder when missing. False (and the old file untouched) when anything fails.
// Temporaries that interrupted writes of the same file left behind are removed first.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes every temporary an interrupted write left in the folder ("<name>.tmp-XXXXXX"); the
// game does this at start for the folders it saves into.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Reads a whole regular file; false when it is missing, not a regular file or unreadable.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
