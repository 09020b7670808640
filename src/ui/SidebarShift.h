#pragma once
// Boxes over a scene with a sidebar move right by the sidebar's share of the view.
inline constexpr int kSidebarBoxShift = 92;

// kSidebarBoxShift when the current scene has a sidebar, else 0.
int SidebarShift();
