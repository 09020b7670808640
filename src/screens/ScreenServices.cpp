#include "screens/ScreenServices.h"

#include "audio/SoundManager.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"

bool IsGamePaused() {
    return false;
}

bool IsBoxActive() {
    return g_guiServices && g_guiServices->IsBoxOpen();
}

void OpenBox(std::int16_t number, WStringView textKey, bool replace) {
    (void)number, (void)textKey, (void)replace;
}

void OpenTimeoutBox() {
    OpenBox(12, u"timeout", true);
}

void UpdateSidebar(float dt) {
    (void)dt;
}
void DrawSidebar() {}
void SidebarMouseDown(int x, int y) {
    (void)x, (void)y;
}
void SidebarDropItem() {}
void SidebarReleaseDevice() {}
void SidebarRestoreDevice() {}
void SidebarEmptyHand() {}
std::int16_t SidebarPanel() {
    return -1;
}
void SetSidebarPanel(std::int16_t panel) {
    (void)panel;
}

bool IsOverHintControls(int x, int y) {
    (void)x, (void)y;
    return false;
}
void RequestHint(HiddenItem& item, int lineCentreY) { (void)item, (void)lineCentreY; }
void CloseHintPrompt() {}
void CloseHintHighlight() {}

void PlayEffectSound(WStringView path) {
    if (g_soundManager) g_soundManager->PlaySound(path, false, nullptr);
}
