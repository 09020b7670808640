// keldpack list and verify: the directory as stored, damage included.
#include <cstdio>
#include <iomanip>
#include <memory>
#include <unordered_map>

#include "Keldpack.h"
#include "files/ArchiveDirectory.h"
#include "files/ArchiveFormat.h"
#include "files/ArchiveWriter.h"
#include "files/NoCase.h"

namespace fs = std::filesystem;

namespace {

// Lets unique_ptr close the stream on every way out; it does not call this for a null stream.
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

bool ReadDirectory(const fs::path& archive, StoredDirectory& directory, std::ostream& err) {
    std::error_code error;
    // Asked before opening, because fopen can succeed on a folder when it only reads, and the
    // later message would then mislead.
    if (fs::is_directory(archive, error)) {
        Report(err, archive, "", "a folder, not an archive");
        return false;
    }
    std::unique_ptr<std::FILE, StreamCloser> stream(std::fopen(archive.c_str(), "rb"));
    if (!stream) {
        Report(err, archive, "", "cannot open it");
        return false;
    }
    directory = ReadStoredDirectory(stream.get());
    return true;
}

}  // namespace

// Entries with damage are listed like the others, as long as the file passes as an archive at all.
int ListCommand(const fs::path& archive, std::ostream& out, std::ostream& err) {
    StoredDirectory directory;
    if (!ReadDirectory(archive, directory, err)) return 1;
    if (const std::string why = WhyNotAnArchive(directory); !why.empty()) {
        Report(err, archive, "", "not an archive: " + why);
        return 1;
    }
    // The width applies to one output only, so it is set again for each number. The name comes
    // last, where its length cannot shift a column.
    for (const StoredEntry& entry : directory.entries)
        out << std::setw(10) << entry.dataOffset << ' ' << std::setw(10) << entry.dataSize << "  "
            << Utf16ToUtf8(entry.name) << "\n";
    return 0;
}

// Unlike `list`, this does not stop at a file that is no archive: it goes through all checks and
// reports each problem it meets, and one entry may give several.
int VerifyCommand(const fs::path& archive, std::ostream& out, std::ostream& err) {
    StoredDirectory directory;
    if (!ReadDirectory(archive, directory, err)) return 1;
    const std::string file = archive.string();
    std::size_t problems = 0;
    // Message and count go together, so the exit code cannot disagree with what was printed.
    auto report = [&](const std::string& text) {
        Report(err, archive, "", text);
        ++problems;
    };
    if (directory.fileSize < 4) report("too short to hold an entry count");
    // A header count of 12 with 9 entries read is one problem, not three.
    if (directory.declaredCount > directory.entries.size())
        report("the header lists " + std::to_string(directory.declaredCount) +
               " entries, the file holds " + std::to_string(directory.entries.size()));
    if (directory.entries.size() > archive_format::kMaxEntries)
        report("more than " + std::to_string(archive_format::kMaxEntries) + " entries");

    std::unordered_map<WString, std::size_t> firstOfName;
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const StoredEntry& entry = directory.entries[i];
        const std::string where = "entry " + std::to_string(i) + " " + QuotedName(entry.name);
        if (!entry.terminated) report(where + ": the name has no terminator");
        if (!entry.FitsIn(directory.fileSize))
            report(where + ": data at " + std::to_string(entry.dataOffset) + " of " +
                   std::to_string(entry.dataSize) + " bytes ends past the end of the file (" +
                   std::to_string(directory.fileSize) + " bytes)");
        // try_emplace keeps the first index under the folded name. With "A.txt" as entry 0 and
        // "a.txt" as entries 3 and 5, both later ones are reported against entry 0.
        const auto [first, isFirst] = firstOfName.try_emplace(FoldedCopy(entry.name), i);
        if (!isFirst)
            report(where + ": the same name as entry " + std::to_string(first->second) +
                   ", which the game reads instead");
    }
    if (problems > 0) return 1;
    out << file << ": " << directory.entries.size() << " entries, no problems\n";
    return 0;
}
