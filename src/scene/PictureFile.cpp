/*
 * Asks the archives first; an empty result falls back to the manager's data folder, and without a
 * manager the application's folder serves.
 */
#include "scene/PictureFile.h"

#include "files/ArchiveManager.h"
#include "files/LooseFiles.h"
#include "platform/Singletons.h"

FileBuffer ReadPictureFile(WStringView path) {
    if (path.empty()) return {};
    if (g_archiveManager) {
        FileBuffer bytes = g_archiveManager->ReadFile(path);
        if (bytes) return bytes;
        return ReadLooseFile(g_archiveManager->dataFolder(), path);
    }
    return ReadLooseFile(g_app.dataFolder, path);
}
