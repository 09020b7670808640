// The archive reader on arbitrary bytes: opening, every lookup and every entry read stay inside
// the file, and the index gives the same answer as the scan.
#include <cstdio>
#include <cstdlib>

#include "files/ArchiveDirectory.h"
#include "files/DataArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* stream = std::tmpfile();
    if (!stream) return 0;
    if (size > 0 && std::fwrite(data, 1, size, stream) != size) {
        std::fclose(stream);
        return 0;
    }
    std::fflush(stream);
    const StoredDirectory stored = ReadStoredDirectory(stream);
    if (stored.entries.size() > stored.declaredCount) std::abort();

    auto archive = DataArchive::Open(u"fuzz", stream);
    if (!archive) return 0;
    for (std::size_t i = 0; i < archive->entries().size(); ++i) {
        const ArchiveEntry& entry = archive->entries()[i];
        if (archive->FindEntry(entry.name) != archive->FindEntryByScan(entry.name)) std::abort();
        const FileBuffer bytes = archive->ReadEntry(i);
        if (!bytes || bytes.size() != entry.dataSize) std::abort();
    }
    return 0;
}
