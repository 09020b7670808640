/*
 * Loads a whole file into a FileBuffer, with each failure reported as not found. ReadLooseFile
 * only resolves the content path and leaves the reading to ReadDiskFile.
 */
#include "files/LooseFiles.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "files/ArchiveFormat.h"
#include "platform/DataFiles.h"

FileBuffer ReadDiskFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The limit is checked before the size is narrowed and memory is allocated.
    if (error || size > archive_format::kMaxFileSize) return {};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                           &std::fclose);
    if (!stream) return {};
    FileBuffer buffer = FileBuffer::Allocate(static_cast<std::size_t>(size));
    // A file that shrank after it was measured counts as not found.
    if (std::fread(buffer.data(), 1, buffer.size(), stream.get()) != buffer.size()) return {};
    return buffer;
}

FileBuffer ReadLooseFile(const std::filesystem::path& dataFolder, WStringView relativePath) {
    const auto file = FindDataFile(dataFolder, relativePath);
    return file ? ReadDiskFile(*file) : FileBuffer();
}
