// What the sidebar draws over its picture, in order: the skip button, the hovered button, the
// panel, the item in the hand, the hint counter, the hint prompt and highlight, the gems.
#include <algorithm>

#include "files/EngineTextKeys.h"
#include "platform/LayerSlots.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/Screen.h"
#include "ui/BoxManager.h"
#include "ui/Sidebar.h"

namespace {

constexpr int kHeadingFont = 5, kRowFont = 6;
constexpr int kHeadingColour = 5, kRowColour = 1;
constexpr TextRect kDocumentsHeading = {25, 150, 156, 190};
constexpr TextRect kItemsHeading = {26, 150, 154, 190};
constexpr TextRect kPuzzleText = {25, 150, 25 + kPanelTextWidth, 150 + kPanelTextHeight};
constexpr int kPuzzleTextStep = 100;
constexpr int kNarrowTitle = 136;  // narrower titles are drawn in the row font
constexpr int kHeldAlpha = 64;
constexpr int kHandOffset = 24;
constexpr std::uint32_t kWideTitleFlags = kTextCentreX | kTextCentreY | kTextTight;

// False without a current screen, so a true result also lets the caller use g_currentScreen
// unchecked.
bool InventoryScene() {
    return g_currentScreen && g_currentScreen->kind == Screen::kInventoryScene;
}

FixedWString<256> InterfaceText(WStringView key) {
    FixedWString<256> text;
    g_guiServices->interfaceTexts.GetInterfaceText(key, text);
    return text;
}

void DrawHeading(const TextRect& rect, WStringView key) {
    g_guiServices->text.DrawTextInRect(kHeadingFont, rect, kHeadingColour, InterfaceText(key), 255,
                                       kTextCentreX | kTextTight);
}

}  // namespace

// Rows stack without gaps from 190, each starting where the last one ended. With titles 18 pixels
// high the first two rows span 190 to 208 and 208 to 226; were the second title 136 or wider and
// 40 high when wrapped, its row would end at 248 and push the third down. Width is taken in font 6
// but wrapping in font 5, the font a wide title is drawn in.
void Sidebar::ForEachDocumentRow(const DocumentRowVisit& visit) const {
    int top = kPanelRowsTop;
    for (const auto& document : documents_) {
        const TextExtent size = g_guiServices->text.MeasureTextIn(kRowFont, document->title);
        TextRect row = {kPanelLeft, top, kPanelRight, top + size.height};
        // A wide title wraps in the smaller font; its row grows to hold every line, so that it
        // does not run into the rows around it.
        if (size.width >= kNarrowTitle)
            row.bottom =
                top + std::max(size.height, g_guiServices->text
                                                .MeasureWrapped(kHeadingFont, row, document->title,
                                                                kWideTitleFlags)
                                                .height);
        if (visit(*document, row, size.width)) return;
        top = row.bottom;
    }
}

void Sidebar::draw() {
    if (!g_guiServices) return;
    // The same from frame to frame most of the time: kept as its pixels.
    const DeviceLayer layer(g_renderDevice, kSidebarLayer);
    DrawButtons();
    if (panel == kDocumentsPanel) DrawDocumentsPanel();
    if (panel == kItemsPanel) DrawItemsPanel();
    if (panel == kListPanel) DrawListPanel();
    // After the panels, so the held picture passes over them; the hints and gems then go on top of
    // it in turn.
    DrawHand();
    if (g_currentScreen && g_currentScreen->showsHintCounter) hints_.drawCounter();
    hints_.drawPromptAndHighlight(int(g_app.mouseX), int(g_app.mouseY));
    gems_.draw();
}

void Sidebar::DrawButtons() {
    const HitRect& skip = kSidebarButtonRects[kSkipButton];
    if (skipPicture_ && SkipButtonAvailable(ButtonState()))
        skipPicture_->DrawAt(float(skip.left), float(skip.top), 0, -1);
    // kNoButton is -1 and would become a huge index in the casts below.
    if (hovered_ == kNoButton) return;
    const HitRect& rect = kSidebarButtonRects[std::size_t(hovered_)];
    if (Object2D* hover = hoverPictures_[std::size_t(hovered_)].get())
        hover->DrawAt(float(rect.left), float(rect.top), 0, -1);
}

void Sidebar::DrawDocumentsPanel() {
    DrawHeading(kDocumentsHeading, documents_.empty() ? EngineText::docs0 : EngineText::docs1);
    // The width test, font and flags match those ForEachDocumentRow measured with; if they
    // differed, wrapped lines might no longer fit their row.
    ForEachDocumentRow([](const InventoryEntry& document, const TextRect& row, int width) {
        if (width < kNarrowTitle)
            g_guiServices->text.DrawTextInRect(kRowFont, row, kRowColour, document.title, 255,
                                               kTextCentreX | kTextCentreY);
        else
            g_guiServices->text.DrawTextInRect(kHeadingFont, row, kRowColour, document.title, 255,
                                               kWideTitleFlags);
        return false;
    });
}

void Sidebar::DrawItemsPanel() {
    const bool inventoryScene = InventoryScene();
    DrawHeading(kItemsHeading, items_.empty()   ? EngineText::inv0
                               : inventoryScene ? EngineText::inv2
                                                : EngineText::inv1);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const InventoryEntry& item = *items_[i];
        const GridPoint at = ItemPicturePosition(int(i));
        // The copy was loaded with the opacity of 128 already applied, so it is drawn at 255;
        // drawing it at 128 would dim it twice, to about a quarter.
        if (!inventoryScene && item.dimmedPicture) {
            item.dimmedPicture->DrawAt(float(at.x), float(at.y), 0, 255);
            continue;
        }
        // The cell stays empty: positions follow the index in items_, so later items do not move
        // up.
        if (!item.picture) continue;
        // Outside an inventory scene the dimming wins even for the held item. Inside one, the held
        // item stays in its cell as a faint picture at 64 while DrawHand shows it at the pointer.
        const std::int16_t alpha = !inventoryScene  ? kDimmedItemOpacity
                                   : &item == hand_ ? kHeldAlpha
                                                    : 255;
        item.picture->DrawAt(float(at.x), float(at.y), 0, alpha);
    }
}

void Sidebar::DrawListPanel() {
    // InventoryScene() must come first, as it rules out a null screen.
    if (!InventoryScene() || g_currentScreen->solveEnabled) return;
    TextRect rect = kPuzzleText;
    // The step equals the box height, so the three boxes meet: 150 to 250, 250 to 350 and 350 to
    // 450.
    for (WStringView key : {EngineText::puzzle1, EngineText::puzzle2, EngineText::puzzle3}) {
        g_guiServices->text.DrawTextInRect(kPanelTextFont, rect, kRowColour, InterfaceText(key),
                                           255, kTextCentreX | kTextCentreY);
        rect.top += kPuzzleTextStep;
        rect.bottom += kPuzzleTextStep;
    }
}

void Sidebar::DrawHand() {
    if (!hand_ || !hand_->picture || !InventoryScene()) return;
    if (g_boxManager && g_boxManager->isActive()) return;
    // Half of the 48-pixel picture is taken off, which centres it: a pointer at 400, 300 puts the
    // corner at 376, 276.
    hand_->picture->DrawAt(float(int(g_app.mouseX) - kHandOffset),
                           float(int(g_app.mouseY) - kHandOffset), 0, -1);
}
