/*
 * Opens an archive by reading its stored directory, dropping entries that do not fit in the file
 * and indexing the rest by folded name. A lookup yields a position in entries_, which ReadEntry
 * turns into a seek and a read on the stream kept open since Open.
 */
#include "files/DataArchive.h"

#include "files/ArchiveDirectory.h"
#include "files/NoCase.h"
#include "platform/Trace.h"

std::size_t DataArchive::FoldedHash::operator()(WStringView name) const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the folded units
    // Names that FoldedEqual treats as equal must hash alike, or the index would miss them; that
    // is why each unit is folded before it is mixed in.
    for (const char16_t c : name) hash = (hash ^ FoldAscii(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

bool DataArchive::FoldedEqual::operator()(WStringView a, WStringView b) const {
    return EqualsNoCase(a, b);
}

std::unique_ptr<DataArchive> DataArchive::Open(WStringView name, std::FILE* stream) {
    if (!stream) return nullptr;
    auto archive = std::make_unique<DataArchive>();
    archive->name_ = WString(name);
    // From here the archive closes the stream on every way out; the raw pointer stays valid for
    // the directory read below.
    archive->stream_.reset(stream);

    StoredDirectory stored = ReadStoredDirectory(stream);
    // A directory shorter than declared is only reported, and the entries that were read stay
    // usable.
    if (stored.entries.size() < stored.declaredCount)
        Trace(u"ERROR - Archive %s lists %d entries but holds %d", name,
              static_cast<long long>(stored.declaredCount),
              static_cast<long long>(stored.entries.size()));
    archive->entries_.reserve(stored.entries.size());
    for (StoredEntry& entry : stored.entries) {
        if (!entry.FitsIn(stored.fileSize)) {
            Trace(u"ERROR - Archive %s: the data of %s lies outside the file", name, entry.name);
            continue;
        }
        // Skipped entries leave no gap, so an index counts kept entries and may differ from the
        // position in the stored directory.
        archive->entries_.push_back({std::move(entry.name), entry.dataOffset, entry.dataSize});
    }
    archive->index_.reserve(archive->entries_.size());
    // try_emplace leaves an existing key alone, so the first entry wins: with "A.txt" at 0 and
    // "a.TXT" at 2, both spellings find 0.
    for (std::size_t i = 0; i < archive->entries_.size(); ++i)
        archive->index_.try_emplace(archive->entries_[i].name, i);
    return archive;
}

std::unique_ptr<DataArchive> DataArchive::Open(WStringView name,
                                               const std::filesystem::path& file) {
    return Open(name, std::fopen(file.c_str(), "rb"));
}

std::optional<std::size_t> DataArchive::FindEntry(WStringView path) const {
    const auto found = index_.find(path);
    if (found == index_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::size_t> DataArchive::FindEntryByScan(WStringView path) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (EqualsNoCase(entries_[i].name, path)) return i;
    return std::nullopt;
}

FileBuffer DataArchive::ReadEntry(std::size_t index) {
    if (index >= entries_.size()) return {};
    const ArchiveEntry& entry = entries_[index];
    // All reads share one stream position, so each seeks first and calls on the same archive must
    // not overlap.
    if (std::fseek(stream_.get(), static_cast<long>(entry.dataOffset), SEEK_SET) != 0) return {};
    FileBuffer buffer = FileBuffer::Allocate(entry.dataSize);
    // An entry of zero bytes passes this test and comes back as a found, empty buffer.
    if (std::fread(buffer.data(), 1, entry.dataSize, stream_.get()) != entry.dataSize) return {};
    return buffer;
}
