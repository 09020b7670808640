#include "puzzles/PuzzleTexts.h"

#include "render/GuiServices.h"

namespace {

constexpr int kFont = 5;
constexpr int kColour = 1;
constexpr int kAlpha = 255;
constexpr int kRowStep = 90;
constexpr TextRect kFirstRow{25, 140, 156, 240};

}  // namespace

void DrawPuzzleTexts(WStringView firstKey, WStringView secondKey) {
    if (!g_guiServices) return;
    const WStringView keys[] = {firstKey, secondKey, u"solve"};
    TextRect rect = kFirstRow;
    for (const WStringView key : keys) {
        FixedWString<256> text;
        g_guiServices->interfaceTexts.GetInterfaceText(key, text);
        g_guiServices->text.DrawTextInRect(kFont, rect, kColour, text, kAlpha,
                                           kTextCentreX | kTextCentreY);
        rect.top += kRowStep;
        rect.bottom += kRowStep;
    }
}
