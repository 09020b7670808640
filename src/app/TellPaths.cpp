/*
 * Builds the listing from paths that depend on the window title, which it reads first through an
 * archive manager of its own.
 */
#include "app/TellPaths.h"

#include "files/ArchiveManager.h"
#include "files/InterfaceTexts.h"
#include "platform/PicturesFolder.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "platform/UserFolders.h"

std::string TellPathsText() {
    // The title comes from the game's own interface table.
    ArchiveManager archives(g_app.dataFolder);
    ArchiveManager* const previous = g_archiveManager;
    // ReadWindowTitle takes no argument, so the local manager stands in as the global one; the old
    // pointer returns before `archives` is destroyed.
    g_archiveManager = &archives;
    const FixedWString<256> title = ReadWindowTitle();
    g_archiveManager = previous;
    return "game: " + g_app.dataFolder.string() + "\n" +
           "settings: " + SettingsFilePath(title.view()).string() + "\n" +
           "profiles: " + ProfileFolder(title.view()).string() + "\n" +
           "screenshots: " + PicturesFolder().string() + "\n";
}
