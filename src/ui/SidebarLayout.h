#pragma once
// Where the sidebar's buttons, panels and inventory grid lie on the 800 x 600 view, and which
// button a point hits.
#include <array>
#include <cstdint>

#include "platform/Text.h"
#include "scene/SceneObject.h"

enum SidebarButton : int {
    kNoButton = -1,
    kMenuButton = 0,
    kDocumentsButton = 1,
    kItemsButton = 2,
    kListButton = 3,
    kSkipButton = 4,
};
inline constexpr int kSidebarButtonCount = 5;

// The side panel's own texts (the map's advice, a puzzle's instructions, the puzzle panel) are
// drawn in this font, each centred in a box of this size.
inline constexpr int kPanelTextFont = 5;
inline constexpr int kPanelTextWidth = 131, kPanelTextHeight = 100;
// The items panel outside the inventory scenes shows its items dimmed to this opacity.
inline constexpr std::uint8_t kDimmedItemOpacity = 128;

enum SidebarPanel : std::int16_t { kListPanel = 0, kDocumentsPanel = 1, kItemsPanel = 2 };

inline constexpr std::array<HitRect, kSidebarButtonCount> kSidebarButtonRects = {{
    {31, 539, 150, 577},  // menu
    {20, 56, 71, 108},    // documents
    {107, 59, 162, 108},  // items
    {66, 22, 114, 74},    // list
    {31, 420, 150, 462},  // skip
}};

inline constexpr std::array<WStringView, kSidebarButtonCount> kSidebarHoverPictures = {
    u"scenes\\sidebar\\menu_over.jpg", u"scenes\\sidebar\\docs_over.jpg",
    u"scenes\\sidebar\\item_over.jpg", u"scenes\\sidebar\\list_over.jpg",
    u"scenes\\sidebar\\skip_over.jpg"};
inline constexpr WStringView kSkipPicture = u"scenes\\sidebar\\skip.jpg";

// What decides whether a button can be used now.
struct SidebarButtonState {
    std::int16_t panel = kListPanel;
    bool solveEnabled = false;  // the current screen offers the skip button
    bool highlightShown = false;
};

// The skip button shows only with the current screen's solve offered and the documents hidden.
bool SkipButtonAvailable(const SidebarButtonState& state);
// The available button whose hit area holds the point (the panel buttons' rectangles shrunk by
// 5 pixels on every side); kNoButton for none.
int SidebarButtonAt(int x, int y, const SidebarButtonState& state);

// Panels: the heading's rectangle, and where the rows below it start.
inline constexpr int kPanelLeft = 25, kPanelRight = 156, kPanelRowsTop = 190;
inline constexpr int kPanelWidth = kPanelRight - kPanelLeft;  // 131

// The inventory grid: two columns of 48 x 48 pictures, one row every 64 pixels.
inline constexpr int kItemPictureSize = 48;
struct GridPoint {
    int x = 0, y = 0;
};
GridPoint ItemPicturePosition(int index);
// One pixel left of the picture.
HitRect ItemHitArea(int index);

// The view's left part that the sidebar covers: a click there with an item in the hand puts it
// back.
inline constexpr int kSidebarWidth = 185;
