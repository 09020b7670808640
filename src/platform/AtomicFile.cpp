/*
 * Replaces files so that a reader finds either the old or the new content under the path.
 * ReplaceFileAtomically writes a uniquely named temporary beside the target, flushes it, lets
 * KeepBackup preserve the old file and renames the temporary over the path. WriteFileAtomically
 * does the same without a backup. An empty reason string means success so far; once it is filled,
 * the later backup and rename are skipped and the temporary is unlinked.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
            // A signal may interrupt the call before a byte is written; that is no failure, so the
            // write is tried again.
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
    // For save.dat.tmp-a1B2c3 the tail is 5 + 6 = 11 characters, which leaves the 8 of save.dat as
    // the stem. A name no longer than the tail has no stem and is refused.
    const std::size_t tail = kTemporaryMark.size() + kTemporarySuffix;
    if (name.size() <= tail || (!target.empty() && name.size() != target.size() + tail))
        return false;
    const std::string_view stem = name.substr(0, name.size() - tail);
    if (!target.empty() && stem != target) return false;
    if (name.substr(stem.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
    for (const char c : name.substr(name.size() - kTemporarySuffix)) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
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

fs::path FolderOf(const fs::path& path) {
    // A bare file name has an empty parent, which means the current folder.
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

std::string SystemReason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The old file gets a second name, the backup's, through a hard link made under a temporary name
// and renamed over the old backup; where links are not possible its bytes are copied instead.
std::string KeepBackup(const fs::path& path, const fs::path& backup) {
    std::error_code error;
    if (!fs::exists(path, error)) return {};
    // The word staged has six letters, the length of a mkstemp suffix, so IsTemporaryOf also
    // recognises a link left by an interrupted run.
    const fs::path staged = backup.string() + std::string(kTemporaryMark) + "staged";
    ::unlink(staged.c_str());
    // Both names now refer to the same file. When the path is later renamed over, the backup name
    // keeps the old content, and the path is not missing in between.
    if (::link(path.c_str(), staged.c_str()) == 0) {
        if (::rename(staged.c_str(), backup.c_str()) == 0) return {};
        const std::string reason = SystemReason("cannot rename the backup");
        ::unlink(staged.c_str());
        return reason;
    }
    std::string old;
    if (!ReadWholeFile(path, old)) return SystemReason("cannot read the old file");
    // This calls ReplaceFileAtomically again, but with an empty backup path, so it does not come
    // back here.
    return WriteFileAtomically(backup, old) ? std::string()
                                            : SystemReason("cannot write the backup");
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& folder) {
    RemoveTemporariesOf(folder, "");
}

std::string ReplaceFileAtomically(const fs::path& path, std::string_view bytes,
                                  const fs::path& backup) {
    std::error_code error;
    const fs::path folder = FolderOf(path);
    fs::create_directories(folder, error);
    if (error) return "cannot create the folder: " + error.message();
    // This must come before mkstemp, or it would delete the temporary of this very write.
    RemoveTemporariesOf(folder, path.filename().string());
    std::string pattern =
        (folder / (path.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
    // mkstemp overwrites the X characters in place, so it needs a writable, zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return SystemReason("cannot create a file");
    std::string reason;
    if (!WriteAll(fd, bytes))
        reason = SystemReason("cannot write");
    else if (::fsync(fd) != 0)
        reason = SystemReason("cannot flush");
    if (::close(fd) != 0 && reason.empty()) reason = SystemReason("cannot close");
    // The backup is made while the path still names the old file; after the rename below it would
    // keep the new one.
    if (reason.empty() && !backup.empty()) reason = KeepBackup(path, backup);
    if (reason.empty() && ::rename(name.data(), path.c_str()) != 0)
        reason = SystemReason("cannot rename");
    if (!reason.empty()) {
        ::unlink(name.data());
        return reason;
    }
    // The rename itself becomes durable once the folder is flushed.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    return ReplaceFileAtomically(path, bytes, {}).empty();
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;  // never a folder or a pipe
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
