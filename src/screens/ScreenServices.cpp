/*
 * Passes the screens' requests on to the box manager, the sidebar and the sound manager through
 * their global pointers. Without the object a command does nothing and a question gets a neutral
 * answer, false or -1, so screens can call these functions without checking first.
 */
#include "screens/ScreenServices.h"

#include "audio/SoundManager.h"
#include "files/EngineTextKeys.h"
#include "platform/Singletons.h"
#include "ui/BoxManager.h"
#include "ui/Sidebar.h"

// Every state but kNoPause counts, so the game stays paused until the panel has finished fading
// out.
bool IsGamePaused() {
    return g_boxManager && g_boxManager->pauseState() != BoxManager::kNoPause;
}

bool IsBoxActive() {
    return g_boxManager && g_boxManager->isActive();
}

void OpenBox(std::int16_t number, WStringView textKey, bool replace) {
    if (g_boxManager) g_boxManager->openBox(number, textKey, replace);
}

// Called by the level clock when it reaches 0; replacing means the message does not wait behind a
// box already open.
void OpenTimeoutBox() {
    OpenBox(12, EngineText::timeout, true);
}

void UpdateSidebar(float dt) {
    if (g_sidebar) g_sidebar->update(dt);
}

void DrawSidebar() {
    if (g_sidebar) g_sidebar->draw();
}

void SidebarMouseDown(int x, int y) {
    if (g_sidebar) g_sidebar->mouseDown(x, y);
}

void SidebarDropItem() {
    if (g_sidebar) g_sidebar->dropItem();
}

void SidebarReleaseDevice() {
    if (g_sidebar) g_sidebar->releaseDevice();
}

void SidebarRestoreDevice() {
    if (g_sidebar) g_sidebar->restoreDevice();
}

void SidebarEmptyHand() {
    if (g_sidebar) g_sidebar->emptyHand();
}

// The -1 cannot be mistaken for the list, which is panel 0.
std::int16_t SidebarPanel() {
    return g_sidebar ? g_sidebar->panel : -1;
}

void SetSidebarPanel(std::int16_t panel) {
    if (g_sidebar) g_sidebar->panel = panel;
}

bool IsOverHintControls(int x, int y) {
    return g_sidebar && g_sidebar->IsOverHintControls(x, y);
}

void RequestHint(HiddenItem& item, int lineCentreY) {
    if (g_sidebar) g_sidebar->RequestHint(item, lineCentreY);
}

void CloseHintPrompt() {
    if (g_sidebar) g_sidebar->CloseHintPrompt();
}

void CloseHintHighlight() {
    if (g_sidebar) g_sidebar->CloseHintHighlight();
}

void PlayEffectSound(WStringView path) {
    if (g_soundManager) g_soundManager->PlaySound(path, false, nullptr);
}
