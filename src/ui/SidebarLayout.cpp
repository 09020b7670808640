/*
 * Decides which button a point hits and where an inventory item is drawn and clicked. A button
 * must be available in the given state before its area counts: skip depends on the solve flag and
 * the open panel, and the three panel buttons are blocked while a highlight is shown. Picture and
 * click positions come from one grid calculation, so they move together.
 */
#include "ui/SidebarLayout.h"

namespace {

constexpr int kPanelButtonInset = 5;

bool IsPanelButton(int button) {
    return button >= kDocumentsButton && button <= kListButton;
}

bool ButtonAvailable(int button, const SidebarButtonState& state) {
    if (button == kSkipButton) return SkipButtonAvailable(state);
    return !(IsPanelButton(button) && state.highlightShown);
}

HitRect HitArea(int button) {
    HitRect rect = kSidebarButtonRects[std::size_t(button)];
    // The shrinking separates rectangles that overlap: documents then ends at x 66 and list starts
    // at 71, list ends at 109 and items starts at 112.
    if (IsPanelButton(button)) {
        rect.left += kPanelButtonInset;
        rect.top += kPanelButtonInset;
        rect.right -= kPanelButtonInset;
        rect.bottom -= kPanelButtonInset;
    }
    return rect;
}

}  // namespace

bool SkipButtonAvailable(const SidebarButtonState& state) {
    return state.panel != kDocumentsPanel && state.solveEnabled;
}

int SidebarButtonAt(int x, int y, const SidebarButtonState& state) {
    for (int button = 0; button < kSidebarButtonCount; ++button)
        if (ButtonAvailable(button, state) && HitArea(button).Contains(x, y)) return button;
    return kNoButton;
}

GridPoint ItemPicturePosition(int index) {
    constexpr int kLeft = 34, kColumnStep = 64, kRowStep = 64;
    // Index 3 is column 1, row 1, which gives (98, 254).
    return {kLeft + (index % 2) * kColumnStep, kPanelRowsTop + (index / 2) * kRowStep};
}

HitRect ItemHitArea(int index) {
    const GridPoint at = ItemPicturePosition(index);
    return {at.x - 1, at.y, at.x - 1 + kItemPictureSize, at.y + kItemPictureSize};
}
