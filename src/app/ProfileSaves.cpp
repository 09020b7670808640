/*
 * Writes the current slot's profile, and at exit turns a failed write into an error box.
 */
#include "app/ProfileSaves.h"

#include "platform/ErrorBox.h"
#include "platform/Singletons.h"
#include "platform/UserFolders.h"
#include "script/GameState.h"

bool SaveCurrentProfile() {
    // Nothing to save counts as success, so false implies that g_gameState exists, which
    // SaveProfileAtExit needs for lastSlotError.
    if (!g_gameState || g_app.playerName.empty()) return true;
    return g_gameState->saveSlot(g_app.currentSlot);
}

void SaveProfileAtExit() {
    if (SaveCurrentProfile()) return;
    const WString text = u"Your progress could not be saved in " +
                         Utf8ToUtf16(ProfileFolder(g_app.windowTitle).string()) + u" (" +
                         Utf8ToUtf16(g_gameState->lastSlotError()) + u").";
    ShowMessageBox(g_app.windowTitle, text);
}
