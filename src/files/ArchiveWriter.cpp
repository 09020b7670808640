/*
 * Builds an archive file from a list of sources, each either a file on disk or bytes in memory.
 * WriteArchive checks every source, measures the sizes, writes the directory and then the data to
 * a temporary file, and renames that over the target only when all of it succeeded. The sizes
 * measured before writing fix the offsets in the directory, so the data must follow in the same
 * order and with exactly those lengths. Problems travel as text, and an empty string means
 * success.
 */
#include "files/ArchiveWriter.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "files/ArchiveFormat.h"
#include "files/BinaryFields.h"

namespace af = archive_format;

namespace {

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// The data size of a source; false when a file cannot be measured.
bool SourceSize(const ArchiveSource& source, std::uint64_t& size) {
    // An empty file path marks a source whose data is in `bytes`, even when those are empty too.
    if (source.file.empty()) {
        size = source.bytes.size();
        return true;
    }
    std::error_code error;
    size = std::filesystem::file_size(source.file, error);
    return !error;
}

// Copies exactly `size` bytes, the length the directory already promises. A file that has become
// shorter since it was measured fails here, while bytes added to it since then are left out.
bool CopyFileData(const std::filesystem::path& file, std::uint64_t size, std::FILE* out) {
    Stream in(std::fopen(file.c_str(), "rb"));
    if (!in) return false;
    std::vector<char> block(1 << 20);
    std::uint64_t left = size;
    while (left > 0) {
        const std::size_t want =
            left < block.size() ? static_cast<std::size_t>(left) : block.size();
        if (std::fread(block.data(), 1, want, in.get()) != want) return false;
        if (std::fwrite(block.data(), 1, want, out) != want) return false;
        left -= want;
    }
    return true;
}

std::string WriteContents(std::FILE* out, const std::vector<ArchiveSource>& sources,
                          const std::vector<std::uint64_t>& sizes) {
    std::vector<std::uint8_t> head;
    head.reserve(af::kHeaderSize + sources.size() * af::kEntrySize);
    AppendUint32(head, static_cast<std::uint32_t>(sources.size()));
    // Fills the rest of the 32-byte header with zeros after the 4-byte count, so that the
    // directory starts where readers expect it.
    head.resize(af::kHeaderSize, 0);
    // The data begins right after the directory. Two sources of 100 and 50 bytes give 32 + 2 * 520
    // = 1072 for the first and 1172 for the second. The casts to 32 bits below lose nothing as
    // long as the sizes are those CheckArchiveSources accepted.
    std::uint64_t offset = af::kHeaderSize + sources.size() * af::kEntrySize;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        WString name = sources[i].name;
        // The resize would cut a name of 256 units or more, so the length limit in
        // CheckArchiveSources has to hold before this point.
        name.resize(af::kNameUnits, 0);  // terminated and zero-padded
        AppendWideChars(head, name.data(), name.size());
        AppendUint32(head, static_cast<std::uint32_t>(offset));
        AppendUint32(head, static_cast<std::uint32_t>(sizes[i]));
        offset += sizes[i];
    }
    if (std::fwrite(head.data(), 1, head.size(), out) != head.size())
        return "cannot write the directory";
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const ArchiveSource& source = sources[i];
        const bool written =
            source.file.empty()
                ? source.bytes.empty() || std::fwrite(source.bytes.data(), 1, source.bytes.size(),
                                                      out) == source.bytes.size()
                : CopyFileData(source.file, sizes[i], out);
        if (!written) return "cannot copy the data of " + QuotedName(source.name);
    }
    return {};
}

}  // namespace

std::string QuotedName(WStringView name) {
    std::string quoted(1, '"');
    quoted += Utf16ToUtf8(name);
    quoted += '"';
    return quoted;
}

// Returns the first problem found, or an empty string. It writes nothing, so a bad list is refused
// before any file is touched.
std::string CheckArchiveSources(const std::vector<ArchiveSource>& sources) {
    if (sources.size() > af::kMaxEntries)
        return "more than " + std::to_string(af::kMaxEntries) + " files (" +
               std::to_string(sources.size()) + ")";
    // Adds up the same layout as WriteContents: header, directory, then the data of each source.
    std::uint64_t end = af::kHeaderSize + sources.size() * af::kEntrySize;
    for (const ArchiveSource& source : sources) {
        if (source.name.empty()) return "a file without a name";
        if (source.name.size() > af::kMaxNameUnits)
            return QuotedName(source.name) + ": the name is longer than " +
                   std::to_string(af::kMaxNameUnits) + " units";
        // A reader ends the name at its first zero unit, so the rest of such a name would be lost.
        if (source.name.find(char16_t(0)) != WString::npos)
            return QuotedName(source.name) + ": the name holds a zero unit";
        std::uint64_t size = 0;
        if (!SourceSize(source, size))
            return QuotedName(source.name) + ": cannot read " + source.file.string();
        end += size;
        // The size is also tested by itself because adding a huge 64-bit size could wrap `end`
        // back to a small number.
        if (size > af::kMaxFileSize || end > af::kMaxFileSize)
            return QuotedName(source.name) +
                   ": the archive would pass 4 GiB, which its 32-bit offsets cannot address";
    }
    return {};
}

std::string WriteArchive(const std::filesystem::path& archive,
                         const std::vector<ArchiveSource>& sources) {
    if (std::string problem = CheckArchiveSources(sources); !problem.empty()) return problem;
    std::vector<std::uint64_t> sizes(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) SourceSize(sources[i], sizes[i]);

    std::error_code error;
    // A bare file name has no parent to create. The error code is not examined, since a folder
    // that could not be made shows up as a failed open below.
    if (archive.has_parent_path())
        std::filesystem::create_directories(archive.parent_path(), error);
    // The temporary file lies beside the target, so the rename stays within one folder, and an
    // existing archive is untouched until the new one is complete.
    std::filesystem::path temporary = archive;
    temporary += ".partial";
    std::string problem;
    {
        Stream out(std::fopen(temporary.c_str(), "wb"));
        if (!out) return "cannot create " + temporary.string();
        problem = WriteContents(out.get(), sources, sizes);
        if (problem.empty() && std::fflush(out.get()) != 0)
            problem = "cannot write " + temporary.string();
        // Buffered data may fail to reach the disk only at closing, so the result counts.
        // release() gives up ownership first; otherwise the deleter would close the stream a
        // second time. The close runs after an earlier problem as well, but keeps that first
        // message.
        if (std::fclose(out.release()) != 0 && problem.empty())
            problem = "cannot write " + temporary.string();
    }
    if (problem.empty()) {
        // Runs after the stream is closed and replaces an existing archive of that name.
        std::filesystem::rename(temporary, archive, error);
        if (error) problem = "cannot rename " + temporary.string() + " to " + archive.string();
    }
    // Removes the partial file after any failure. The result goes into `error`, so the message in
    // `problem` is still the one returned.
    if (!problem.empty()) std::filesystem::remove(temporary, error);
    return problem;
}
