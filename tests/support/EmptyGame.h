#pragma once
// A game folder holding the smallest game there is: one archive with nothing in it. The shell
// runs it (a black screen that answers its messages), so tests of the shell alone use it where
// a folder without any archive would be refused as holding no game.
#include <filesystem>
#include <string>

#include "files/ArchiveWriter.h"
#include "support/FreshFolder.h"

inline void WriteEmptyArchive(const std::filesystem::path& gameFolder) {
    WriteArchive(gameFolder / "data" / "empty.dat", {});
}

inline std::filesystem::path FreshEmptyGame(const std::string& name) {
    const std::filesystem::path folder = FreshTestFolder(name);
    WriteEmptyArchive(folder);
    return folder;
}
