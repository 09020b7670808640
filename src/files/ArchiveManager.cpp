/*
 * Maps content paths to archives and reads files out of them. Each lookup goes through ArchiveOf,
 * which searches the open archives first and opens the archive file only when none matches; the
 * entry is then looked up by its full path. The enumeration keeps a plain pointer into the list of
 * open archives, so that pointer and the list must be cleared together.
 */
#include "files/ArchiveManager.h"

#include "files/NoCase.h"
#include "platform/DataFiles.h"
#include "platform/Singletons.h"

// Without a backslash, find gives npos and the whole path is the folder: both "text\a.txt" and
// "text" give "text".
WStringView ArchiveFolderOf(WStringView path) {
    return path.substr(0, path.find(u'\\'));
}

// Dots, slashes and colons are refused, so a folder taken from a content path can only name a file
// directly inside data/.
bool IsArchiveFolderName(WStringView folder) {
    if (folder.empty()) return false;
    for (const char16_t c : folder) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !digit && c != u'_' && c != u'-') return false;
    }
    return true;
}

ArchiveManager::ArchiveManager(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

ArchiveManager::~ArchiveManager() = default;

DataArchive* ArchiveManager::FindOpenArchive(WStringView path) const {
    // Archive names have no leading backslash, so one in the path is dropped before comparing.
    if (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
    for (const auto& archive : archives_) {
        const WStringView name = archive->name();
        // The name must be the whole first folder: a backslash or the end of the path follows.
        if (StartsWithNoCase(path, name) &&
            (path.size() == name.size() || path[name.size()] == u'\\'))
            return archive.get();
    }
    return nullptr;
}

DataArchive* ArchiveManager::OpenArchive(WStringView path) {
    const WStringView folder = ArchiveFolderOf(path);
    if (!IsArchiveFolderName(folder)) return nullptr;
    const auto file = FindDataFile(dataFolder_, u"data/" + WString(folder) + u".dat");
    if (!file) return nullptr;
    auto archive = DataArchive::Open(folder, *file);
    if (!archive) return nullptr;
    archives_.push_back(std::move(archive));
    // The pointer stays valid when the vector grows, because growing moves the owning pointers and
    // not the archives. Only CloseArchives or the destructor ends its life.
    return archives_.back().get();
}

DataArchive* ArchiveManager::ArchiveOf(WStringView path) {
    if (path.empty()) return nullptr;
    if (DataArchive* open = FindOpenArchive(path)) return open;
    return OpenArchive(path);
}

FileBuffer ArchiveManager::ReadFile(WStringView path) {
    DataArchive* archive = ArchiveOf(path);
    if (!archive) return {};
    const auto index = archive->FindEntry(path);
    // An archive that does not list the path gives the same empty buffer as a missing archive.
    return index ? archive->ReadEntry(*index) : FileBuffer();
}

bool ArchiveManager::ContainsFile(WStringView path) {
    DataArchive* archive = ArchiveOf(path);
    return archive && archive->FindEntry(path).has_value();
}

void ArchiveManager::CloseArchives() {
    // The enumeration pointer is cleared along with the archives, or the next NextFile would read
    // a destroyed one. Pointers that callers got from ArchiveOf end here too.
    enumerationArchive_ = nullptr;
    enumerationIndex_ = 0;
    archives_.clear();
}

bool ArchiveManager::BeginEnumeration(WStringView folder) {
    // When no archive is found the pointer becomes null, which also drops an earlier enumeration,
    // and NextFile then returns false.
    enumerationArchive_ = ArchiveOf(folder);
    enumerationIndex_ = 0;
    return enumerationArchive_ != nullptr;
}

bool ArchiveManager::NextFile(WStringView folder, WString& name, WStringView fragment) {
    if (!enumerationArchive_) return false;
    const auto& entries = enumerationArchive_->entries();
    while (enumerationIndex_ < entries.size()) {
        // The index moves on before the test, so the next call continues after the entry returned
        // here.
        const ArchiveEntry& entry = entries[enumerationIndex_++];
        if (ContainsNoCase(entry.name, fragment) && ContainsNoCase(entry.name, folder)) {
            name = entry.name;
            return true;
        }
    }
    return false;
}
