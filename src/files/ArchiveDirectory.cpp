/*
 * Reads an archive's directory from an open stream and tolerates a header that claims too much.
 * The file size is measured first, the declared count is cut to the entries that fit, and those
 * are read and decoded block by block. A failure on the way returns what has been gathered so far
 * instead of an error.
 */
#include "files/ArchiveDirectory.h"

#include <algorithm>

#include "files/ArchiveFormat.h"
#include "files/BinaryFields.h"

namespace af = archive_format;

namespace {

// Returns 0 on failure, which the caller turns into room for no entries. It leaves the stream at
// the end, so the caller must seek back before reading.
std::uint64_t StreamSize(std::FILE* stream) {
    if (std::fseek(stream, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(stream);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

// Needs kEntrySize readable bytes. The name stops at the first zero unit, or at 256 units when
// there is none, and the offset and size always follow the full name field.
StoredEntry DecodeEntry(const std::uint8_t* bytes) {
    StoredEntry entry;
    std::size_t length = 0;
    while (length < af::kNameUnits && LoadUint16(bytes + 2 * length) != 0) ++length;
    entry.terminated = length < af::kNameUnits;
    entry.name.resize(length);
    for (std::size_t i = 0; i < length; ++i) entry.name[i] = LoadUint16(bytes + 2 * i);
    entry.dataOffset = LoadUint32(bytes + 2 * af::kNameUnits);
    entry.dataSize = LoadUint32(bytes + 2 * af::kNameUnits + 4);
    return entry;
}

}  // namespace

StoredDirectory ReadStoredDirectory(std::FILE* stream) {
    StoredDirectory directory;
    if (!stream) return directory;
    directory.fileSize = StreamSize(stream);
    if (std::fseek(stream, 0, SEEK_SET) != 0) return directory;
    ReadUint32(stream, directory.declaredCount);

    // Counts whole entries only: a file of 1100 bytes has room for (1100 - 32) / 520 = 2, so a
    // header that claims 1000 still gives 2. This also bounds the reserve below.
    const std::uint64_t room = directory.fileSize > af::kHeaderSize
                                   ? (directory.fileSize - af::kHeaderSize) / af::kEntrySize
                                   : 0;
    const std::uint64_t count = std::min<std::uint64_t>(directory.declaredCount, room);
    if (count == 0 || std::fseek(stream, af::kHeaderSize, SEEK_SET) != 0) return directory;

    // Read in blocks so that a large directory does not need one buffer of its whole size.
    constexpr std::size_t kBlockEntries = 1024;
    std::vector<std::uint8_t> block(kBlockEntries * af::kEntrySize);
    directory.entries.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t done = 0; done < count;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBlockEntries, count - done));
        const std::size_t got = std::fread(block.data(), af::kEntrySize, want, stream);
        for (std::size_t i = 0; i < got; ++i)
            directory.entries.push_back(DecodeEntry(block.data() + i * af::kEntrySize));
        // A short read means the end of the file or an error, so the entries decoded so far are
        // kept and the loop ends.
        if (got < want) break;
        done += got;
    }
    return directory;
}
