#pragma once
// Writing a data archive (the archive tool and test fixtures). Every name is stored as given,
// so the first of two entries with the same name is the one the game reads. What the game could
// not read is refused before anything is written: a name over 255 units, more than 32767
// entries, data that would end beyond the 32-bit offsets.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Text.h"

struct ArchiveSource {
    WString name;                     // the content path, with backslashes
    std::vector<std::uint8_t> bytes;  // the data, unless it is copied from `file`
    std::filesystem::path file;       // when not empty, the data is this file's bytes

    static ArchiveSource FromBytes(WString name, std::vector<std::uint8_t> bytes) {
        return {std::move(name), std::move(bytes), {}};
    }
    static ArchiveSource FromFile(WString name, std::filesystem::path file) {
        return {std::move(name), {}, std::move(file)};
    }
};

// A content path in double quotes, as UTF-8, for messages.
std::string QuotedName(WStringView name);

// An empty text on success, else a message that names the offending file.
std::string CheckArchiveSources(const std::vector<ArchiveSource>& sources);

// Writes through a temporary file beside `archive` that replaces it only when complete. An
// empty text on success, else the reason (nothing is left behind then).
std::string WriteArchive(const std::filesystem::path& archive,
                         const std::vector<ArchiveSource>& sources);
