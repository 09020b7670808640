#pragma once
// The box manager and the sidebar as the screens use them, each call guarded by the object's
// existence.
#include <cstdint>

#include "platform/Text.h"

class HiddenItem;

// The pause panel is up or fading out.
bool IsGamePaused();
// A box or the pause panel is up.
bool IsBoxActive();
// Opens a box over whatever box is open (replace) or queued behind it.
void OpenBox(std::int16_t number, WStringView textKey, bool replace);
// The timeout box, replacing any open box.
void OpenTimeoutBox();

void UpdateSidebar(float dt);
void DrawSidebar();
void SidebarMouseDown(int x, int y);
void SidebarDropItem();
void SidebarReleaseDevice();
void SidebarRestoreDevice();
void SidebarEmptyHand();
// 0 the list, 1 the documents, 2 the items; -1 without a sidebar.
std::int16_t SidebarPanel();
void SetSidebarPanel(std::int16_t panel);

// The hint system.
bool IsOverHintControls(int x, int y);
void RequestHint(HiddenItem& item, int lineCentreY);
void CloseHintPrompt();
void CloseHintHighlight();

// Plays a sound once, for no one to wait on.
void PlayEffectSound(WStringView path);
