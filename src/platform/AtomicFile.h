#pragma once
// Saved data is written to a temporary file in the same folder, flushed to disk, then renamed
// over the old file: a crash never leaves a half-written file behind.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Creates the folder when missing. False (and the old file untouched) when anything fails.
// Temporaries that interrupted writes of the same file left behind are removed first.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, and with a backup path the old file (when there is one) becomes the backup at the
// moment the new one takes its place, so the path always holds the old or the new file whole.
// Empty on success, else the reason in the system's words (the old file and backup untouched).
std::string ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  const std::filesystem::path& backup);

// Removes every temporary an interrupted write left in the folder ("<name>.tmp-XXXXXX"); the
// game does this at start for the folders it saves into.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Reads a whole regular file; false when it is missing, not a regular file or unreadable.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
