#pragma once
// Reading an archive's directory exactly as stored, damage included. The engine keeps only the
// sound entries (DataArchive); the archive tool reports the rest.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/Text.h"

struct StoredEntry {
    WString name;            // up to the first zero unit, at most 256 units
    bool terminated = true;  // false when the 256 name units hold no zero
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;

    // True when the data lies wholly inside a file of `fileSize` bytes.
    bool FitsIn(std::uint64_t fileSize) const {
        return std::uint64_t(dataOffset) + dataSize <= fileSize;
    }
};

struct StoredDirectory {
    std::uint64_t fileSize = 0;
    std::uint32_t declaredCount = 0;   // the count in the header (0 when it cannot be read)
    std::vector<StoredEntry> entries;  // the entries the file really holds, at most declaredCount
};

// Reads the header and every directory entry that lies wholly inside the file. Memory use is
// bounded by the file's size whatever the header claims. The stream position is left anywhere.
StoredDirectory ReadStoredDirectory(std::FILE* stream);
