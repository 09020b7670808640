/*
 * Resolves content paths to real files by walking down from the data folder one name at a time.
 * SplitRelative first refuses paths that could leave the folder, then FindEntry matches each part
 * against the disk, so a path may differ in case at several levels. File system errors are taken
 * through error codes and end as "not found" instead of exceptions.
 */
#include "platform/DataFiles.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/NameMatch.h"
#include "platform/Singletons.h"

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAscii(x) == FoldAscii(y);
           });
}

// Splits at '/' and '\'; nothing when the path is absolute or climbs out with "..".
std::optional<std::vector<std::string>> SplitRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;  // a drive letter
    std::vector<std::string> parts;
    std::string part;
    // Ends one path part. Empty parts and "." are skipped, so "art\\.\a.bmp" gives "art" and
    // "a.bmp"; ".." refuses the whole path, even where it would stay inside the folder.
    auto flush = [&]() -> bool {
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
        return true;
    };
    for (const char c : path) {
        // File system calls take the name as a C string, which would end at an embedded NUL.
        if (c == '\0') return std::nullopt;
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            part += c;
        }
    }
    // The last part has no separator after it, so it is flushed here. A path such as "." leaves no
    // parts and is refused.
    if (!flush() || parts.empty()) return std::nullopt;
    return parts;
}

// The entry of folder named like `name`: its exact spelling first, else the first (in name
// order) that matches without regard to ASCII case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::path exact = folder / name;
    if (fs::exists(exact, error)) return exact;
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        // Directory order is unspecified; keeping the smallest name makes the choice repeatable.
        // With "A.bmp" and "a.BMP" present, "a.bmp" finds "A.bmp".
        if (EqualNoCase(candidate, name) && (!best || candidate < best->filename().string()))
            best = it->path();
    }
    return best;
}

}  // namespace

std::optional<fs::path> FindDataFile(const fs::path& dataFolder, std::string_view relativePath) {
    const auto parts = SplitRelative(relativePath);
    if (!parts) return std::nullopt;
    fs::path current = dataFolder;
    for (const std::string& part : *parts) {
        auto next = FindEntry(current, part);
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    std::error_code error;
    // The walk also accepts folders, so the final entry must prove to be a file.
    if (!fs::is_regular_file(current, error)) return std::nullopt;
    return current;
}

std::optional<fs::path> FindDataFile(const fs::path& dataFolder, WStringView relativePath) {
    return FindDataFile(dataFolder, Utf16ToUtf8(relativePath));
}

std::optional<fs::path> FindDataFile(WStringView relativePath) {
    return FindDataFile(g_app.dataFolder, relativePath);
}

bool HoldsDataArchives(const fs::path& folder) {
    const auto archives = FindEntry(folder, "data");
    std::error_code error;
    if (!archives || !fs::is_directory(*archives, error)) return false;
    for (fs::directory_iterator it(*archives, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A name needs something before the extension: "a.dat" counts, ".dat" alone does not, nor
        // does a folder named like an archive.
        if (name.size() > 4 && EqualNoCase(name.substr(name.size() - 4), ".dat") &&
            it->is_regular_file(error))
            return true;
    }
    return false;
}

bool FileExists(WStringView relativePath) {
    return FindDataFile(relativePath).has_value();
}
