// keldpack extract: writes each entry the game can read to a file named by its content path.
// An archive may come from anywhere, so a name only ever yields a path inside the target folder.
#include <fstream>
#include <optional>
#include <system_error>

#include "Keldpack.h"
#include "files/ArchiveDirectory.h"
#include "files/ArchiveWriter.h"
#include "files/DataArchive.h"
#include "files/NoCase.h"
#include "files/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

// The relative path of a content path, split at its backslashes (and slashes); nothing when it
// is empty, absolute, or has an empty, "." or ".." part.
std::optional<fs::path> SafeRelativePath(WStringView name) {
    fs::path relative;
    std::size_t start = 0;
    // The `<=` gives an empty name or one ending in a separator a last, empty part, which is
    // refused: "a\" has size 2, and after "a" the start is 2. For "a\b" the start ends at 4, past
    // the size 3.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of(u"\\/", start);
        if (end == WStringView::npos) end = name.size();
        const WStringView part = name.substr(start, end - start);
        if (part.empty() || part == u"." || part == u"..") return std::nullopt;
        relative /= Utf16ToUtf8(part);
        start = end + 1;
    }
    return relative;
}

bool IsText(WStringView name) {
    // The length test comes first because size() - 4 would wrap round for a shorter name.
    return name.size() >= 4 && EqualsNoCase(name.substr(name.size() - 4), u".txt");
}

bool WriteBytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // The error is not looked at here: without the folder the file does not open, and the stream's
    // state tells the caller.
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors of bytes still in the buffer, such as a full
    // disk.
    return static_cast<bool>(out.flush());
}

}  // namespace

// Problems with the archive as a whole return 1 before anything is written. After that a bad entry
// is reported and passed over, the rest are still extracted, and `status` remembers that the
// result is not complete.
int ExtractCommand(const fs::path& archivePath, const fs::path& folder, bool asText,
                   std::ostream& err) {
    std::FILE* stream = std::fopen(archivePath.c_str(), "rb");
    if (!stream) {
        Report(err, archivePath, "", "cannot open it");
        return 1;
    }
    // The directory is read twice: here as stored, damage included, to judge the file, and below
    // through DataArchive, whose entries are the ones extracted.
    const StoredDirectory stored = ReadStoredDirectory(stream);
    std::fclose(stream);
    if (const std::string why = WhyNotAnArchive(stored); !why.empty()) {
        Report(err, archivePath, "", "not an archive: " + why);
        return 1;
    }
    auto archive = DataArchive::Open(u"", archivePath);
    if (!archive) {
        Report(err, archivePath, "", "cannot open it");
        return 1;
    }
    int status = 0;
    // With 10 stored entries and 8 in the opened archive, 2 are damaged. A header count above the
    // stored entries is reported in the same way.
    const std::size_t damaged = stored.entries.size() - archive->entries().size();
    if (damaged > 0 || stored.declaredCount > stored.entries.size()) {
        Report(err, archivePath, "", "skipping damaged entries (keldpack verify lists them)");
        status = 1;
    }
    for (std::size_t i = 0; i < archive->entries().size(); ++i) {
        const WString& name = archive->entries()[i].name;
        const std::string shown = QuotedName(name);
        // The lookup by name must lead back to this very entry. If it finds another index, the
        // name is taken, and writing this one too could overwrite the file of the entry the game
        // reads.
        if (archive->FindEntry(name) != i) {
            Report(err, archivePath, "entry " + shown,
                   "skipping it, a later entry of a name the game reads once");
            status = 1;
            continue;
        }
        const auto relative = SafeRelativePath(name);
        if (!relative) {
            Report(err, archivePath, "entry " + shown,
                   "skipping it, its name would leave the target folder");
            status = 1;
            continue;
        }
        const FileBuffer data = archive->ReadEntry(i);
        // `bytes` is only a view, of `data` or of `utf8`, so both must live until the write is
        // done. A text that does not decode keeps its stored bytes.
        std::span<const std::uint8_t> bytes = data.bytes();
        std::string utf8;
        if (asText && IsText(name)) {
            if (const auto text = DecodeUtf16TextFile(bytes)) {
                utf8 = Utf16ToUtf8(*text);
                bytes = {reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()};
            }
        }
        if (!data || !WriteBytes(folder / *relative, bytes)) {
            Report(err, folder / *relative, "", "cannot write it");
            status = 1;
        }
    }
    return status;
}
