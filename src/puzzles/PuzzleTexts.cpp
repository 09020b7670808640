/*
 * Draws a puzzle's instructions by looking up each interface text and centring it in a rectangle
 * that moves down from key to key.
 */
#include "puzzles/PuzzleTexts.h"

#include "files/EngineTextKeys.h"
#include "render/GuiServices.h"
#include "ui/SidebarLayout.h"

namespace {

constexpr int kColour = 1;
constexpr int kAlpha = 255;

}  // namespace

void DrawTextColumn(const TextColumn& column) {
    if (!g_guiServices) return;
    // A copy, because the loop shifts it while the column stays const.
    TextRect rect = column.first;
    for (const WStringView key : column.keys) {
        FixedWString<256> text;
        g_guiServices->interfaceTexts.GetInterfaceText(key, text);
        g_guiServices->text.DrawTextInRect(kPanelTextFont, rect, kColour, text, kAlpha,
                                           kTextCentreX | kTextCentreY);
        rect.top += column.step;
        rect.bottom += column.step;
    }
}

void DrawPuzzleTexts(WStringView firstKey, WStringView secondKey) {
    const WStringView keys[] = {firstKey, secondKey, EngineText::solve};
    // The step of 90 puts the tops of the three rectangles at 140, 230 and 320.
    DrawTextColumn({keys, {25, 140, 25 + kPanelTextWidth, 140 + kPanelTextHeight}, 90});
}
