/*
 * Plays interface sounds through the global sound manager; the click and hover sounds go through
 * playInterfaceSound and share its null check.
 */
#include "ui/InterfaceSounds.h"

#include "audio/SoundManager.h"
#include "platform/Singletons.h"

void playInterfaceSound(WStringView path) {
    if (g_soundManager) g_soundManager->PlaySound(path, false, nullptr);
}

void playClickSound() {
    playInterfaceSound(u"sounds\\mouseclick.wav");
}

void playHoverSound() {
    playInterfaceSound(u"sounds\\mouseover.wav");
}
