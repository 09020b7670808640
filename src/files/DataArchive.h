#pragma once
// One opened data archive: its stream stays open for the life of the archive, its directory is
// read once. Entries whose data would lie outside the file are left out of the directory, so
// they are neither listed nor found. Lookups go through an index that gives the same answer as a
// scan of the directory in file order: the first entry with a matching name wins.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "files/FileBuffer.h"
#include "platform/Text.h"

struct ArchiveEntry {
    WString name;  // the file's full content path, with backslashes
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
};

class DataArchive {
public:
    // Takes ownership of the stream; null when the stream is null.
    static std::unique_ptr<DataArchive> Open(WStringView name, std::FILE* stream);
    static std::unique_ptr<DataArchive> Open(WStringView name, const std::filesystem::path& file);

    WStringView name() const { return name_; }
    const std::vector<ArchiveEntry>& entries() const { return entries_; }

    // The index of the first entry named `path` (ASCII case ignored), through the index or by
    // scanning the directory in order; both give the same answer.
    std::optional<std::size_t> FindEntry(WStringView path) const;
    std::optional<std::size_t> FindEntryByScan(WStringView path) const;

    // The bytes of an entry; not found when the stream cannot deliver them all.
    FileBuffer ReadEntry(std::size_t index);

private:
    struct CloseStream {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    WString name_;
    std::unique_ptr<std::FILE, CloseStream> stream_;
    std::vector<ArchiveEntry> entries_;
    // Name -> first entry, hashed and compared with ASCII case folded, looked up without a copy.
    struct FoldedHash {
        using is_transparent = void;
        std::size_t operator()(WStringView name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(WStringView a, WStringView b) const;
    };
    std::unordered_map<WString, std::size_t, FoldedHash, FoldedEqual> index_;
};
