/*
 * Looks up the user's folders and turns content texts into file names. The XDG lookups share one
 * helper, which tries the variable, then a folder under HOME, then a fixed fallback; the profile
 * folder joins such a result with a cleaned title. No folder is created here.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it is set to an absolute path.
fs::path FromEnvironment(const char* variable, const char* homeRelative, const char* fallback) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    if (homeRelative) {
        if (const char* home = std::getenv("HOME"); home && home[0] == '/')
            return fs::path(home) / homeRelative;
    }
    return fallback;
}

}  // namespace

fs::path ConfigHomeFolder() {
    return FromEnvironment("XDG_CONFIG_HOME", ".config", "/tmp");
}

fs::path DataHomeFolder() {
    return FromEnvironment("XDG_DATA_HOME", ".local/share", "/tmp");
}

fs::path ProfileFolder(WStringView title) {
    return DataHomeFolder() / "brackwell" / SafeFileName(title);
}

fs::path RuntimeFolder() {
    return FromEnvironment("XDG_RUNTIME_DIR", nullptr, "/tmp");
}

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current folder stands in; both calls report through the
    // error code instead of throwing a filesystem error.
    return error ? fs::current_path(error) : self.parent_path();
}

std::string SafeFileName(WStringView text) {
    std::string name;
    name.reserve(text.size());
    bool onlyDots = true;
    for (const char16_t c : text) {
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || c == u' ' || c == u'-' || c == u'_' ||
                          c == u'.';
        name += keep ? static_cast<char>(c) : '_';
        onlyDots = onlyDots && c == u'.';
    }
    // A text of ".." becomes "__". An empty text also gets here with onlyDots still true and stays
    // empty.
    if (onlyDots) name.assign(name.size(), '_');
    return name;
}
