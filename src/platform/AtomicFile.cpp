#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffix = 6;  // the characters mkstemp puts in place of XXXXXX

// Whether a file name is a temporary of a write of `target` (of any file when target is empty).
bool IsTemporaryOf(std::string_view name, std::string_view target) {
    const std::size_t tail = kTemporaryMark.size() + kTemporarySuffix;
    if (name.size() <= tail || (!target.empty() && name.size() != target.size() + tail)) return false;
    const std::string_view stem = name.substr(0, name.size() - tail);
    if (!target.empty() && stem != target) return false;
    if (name.substr(stem.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
    for (const char c : name.substr(name.size() - kTemporarySuffix)) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

void RemoveTemporariesOf(const fs::path& folder, std::string_view target) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (IsTemporaryOf(it->path().filename().string(), target) && it->is_regular_file(ignored))
            fs::remove(it->path(), ignored);
    }
}

fs::path FolderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

}  // namespace

void RemoveStaleTemporaries(const fs::path& folder) { RemoveTemporariesOf(folder, ""); }

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    const fs::path folder = FolderOf(path);
    fs::create_directories(folder, error);
    RemoveTemporariesOf(folder, path.filename().string());
    std::string pattern = (folder / (path.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(name.data(), path.c_str()) != 0) {
        ::unlink(name.data());
        return false;
    }
    // The rename itself becomes durable once the folder is flushed.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;  // never a folder or a pipe
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
