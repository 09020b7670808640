#include "puzzles/PuzzleTexts.h"

#include "files/EngineTextKeys.h"
#include "render/GuiServices.h"
#include "ui/SidebarLayout.h"

namespace {

constexpr int kColour = 1;
constexpr int kAlpha = 255;

}  // namespace

void DrawTextColumn(std::initializer_list<WStringView> keys, TextRect first, int step) {
    if (!g_guiServices) return;
    TextRect rect = first;
    for (const WStringView key : keys) {
        FixedWString<256> text;
        g_guiServices->interfaceTexts.GetInterfaceText(key, text);
        g_guiServices->text.DrawTextInRect(kPanelTextFont, rect, kColour, text, kAlpha,
                                           kTextCentreX | kTextCentreY);
        rect.top += step;
        rect.bottom += step;
    }
}

void DrawPuzzleTexts(WStringView firstKey, WStringView secondKey) {
    DrawTextColumn({firstKey, secondKey, EngineText::solve},
                   {25, 140, 25 + kPanelTextWidth, 140 + kPanelTextHeight}, 90);
}
