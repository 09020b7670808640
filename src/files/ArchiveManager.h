#pragma once
// All game content is read through the one ArchiveManager (g_archiveManager). A content path
// such as "text\interface.txt" names its archive by its first folder: data/text.dat inside the
// data folder. Archives open on the first request for their folder and stay open; a folder
// whose archive is missing is tried again on every request. An archive serves only the paths
// whose first folder is its own name: "texts\a.txt" never goes to the archive "text".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/DataArchive.h"
#include "files/FileBuffer.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

class ArchiveManager {
public:
    // Registers itself as g_archiveManager; the destructor clears the pointer again.
    explicit ArchiveManager(std::filesystem::path dataFolder);
    virtual ~ArchiveManager();
    ArchiveManager(const ArchiveManager&) = delete;
    ArchiveManager& operator=(const ArchiveManager&) = delete;

    // The whole file, or an empty buffer when the path's archive is missing or does not list it
    // (no other archive and no loose file is tried). Give it back with FreeFile or let it go.
    FileBuffer ReadFile(WStringView path);
    // True when the archive of the path exists and lists the path.
    bool ContainsFile(WStringView path);

    // One enumeration at a time: BeginEnumeration selects the archive of a folder and starts at
    // its first entry; NextFile gives, in directory order, the next entry whose name contains
    // both `fragment` and `folder` (ASCII case ignored).
    bool BeginEnumeration(WStringView folder);
    bool NextFile(WStringView folder, WString& name, WStringView fragment);

    // Closes every open archive (and ends an enumeration), so that the next request reads the
    // archive files anew: the way to see archives that were rewritten while the game runs.
    void CloseArchives();

    std::size_t archiveCount() const { return archives_.size(); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // The archive that serves a path, opening it when needed; null when there is none.
    DataArchive* ArchiveOf(WStringView path);

private:
    DataArchive* FindOpenArchive(WStringView path) const;
    DataArchive* OpenArchive(WStringView path);

    std::filesystem::path dataFolder_;
    std::vector<std::unique_ptr<DataArchive>> archives_;  // in opening order
    DataArchive* enumerationArchive_ = nullptr;
    std::size_t enumerationIndex_ = 0;
    ScopedGlobal<ArchiveManager> global_{g_archiveManager, this};  // last: the pointer goes first
};

// The folder name that selects a path's archive (the part before the first backslash), and the
// archive file of a folder inside the data folder ("data/<folder>.dat"). A folder name that is
// empty or holds anything but ASCII letters, digits, '_' and '-' has no archive.
WStringView ArchiveFolderOf(WStringView path);
bool IsArchiveFolderName(WStringView folder);
