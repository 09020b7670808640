/*
 * Finds the pictures folder by reading user-dirs.dirs line by line and checking the quoted value
 * of each matching entry. When the file cannot be read or gives no usable entry, the Pictures
 * folder under the home directory is used, or under /tmp without an absolute HOME. No step checks
 * that the folder exists.
 */
#include "platform/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/UserFolders.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> EntryValue(std::string_view value, const fs::path& home) {
    // The size test comes first, because a lone quote would pass as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    // Escapes and other variables are not part of the format; such a line names no folder.
    if (value.find_first_of("\\\"`") != std::string_view::npos) return std::nullopt;
    constexpr std::string_view kHome = "$HOME";
    if (value.substr(0, kHome.size()) == kHome) {
        const std::string_view rest = value.substr(kHome.size());
        // With home /home/u, "$HOME/Art" gives /home/u/Art, while "$HOMEX/Art" leaves "X/Art" and
        // is refused.
        if (!rest.empty() && rest.front() != '/') return std::nullopt;
        if (home.empty()) return std::nullopt;
        return fs::path(home.string() + std::string(rest)).lexically_normal();
    }
    if (value.empty() || value.front() != '/' || value.find('$') != std::string_view::npos)
        return std::nullopt;
    return fs::path(std::string(value)).lexically_normal();
}

}  // namespace

std::optional<fs::path> PicturesFolderFromUserDirs(std::string_view text, const fs::path& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<fs::path> folder;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the minimum then removes just what is left and the
        // loop ends.
        text.remove_prefix(std::min(end + 1, text.size()));
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.substr(0, kKey.size()) != kKey) continue;
        // An unusable later entry leaves an earlier usable one in place.
        if (auto value = EntryValue(line.substr(kKey.size()), home)) folder = std::move(value);
    }
    return folder;
}

fs::path PicturesFolder() {
    const char* homeVariable = std::getenv("HOME");
    const fs::path home =
        homeVariable && homeVariable[0] == '/' ? fs::path(homeVariable) : fs::path();
    std::ifstream in(ConfigHomeFolder() / "user-dirs.dirs", std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        if (auto folder = PicturesFolderFromUserDirs(text.str(), home)) return *folder;
    }
    return (home.empty() ? fs::path("/tmp") : home) / "Pictures";
}
