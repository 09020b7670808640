// The level's list in the left panel: drawn with its fades and closing gaps inside a clipped
// viewport, and hit-tested for hint requests.
#include <cstring>

#include "files/EngineTextKeys.h"
#include "platform/LayerSlots.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/HiddenItem.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/ScreenServices.h"

namespace {

constexpr IntRect kListViewport{10, 135, 160, 325};
constexpr TextRect kTitleRect{25, 150, 156, 190};
constexpr int kFirstLineTop = 190;
constexpr int kLineLeft = 25, kLineRight = 156;
// Equal to kLineRight - kLineLeft, 156 - 25, so it must change with them.
constexpr int kWidestSingleLine = 131;  // wider texts wrap in the smaller font
constexpr int kLineFont = 6, kWrappedFont = 5;
constexpr std::uint32_t kCentred = kTextCentreX | kTextCentreY;
constexpr std::uint32_t kWrapped = kCentred | kTextTight;

// Where a line goes and how it is laid out.
struct LineLayout {
    TextRect rect;
    int font;
    std::uint32_t flags;
};

// The height comes from kLineFont even when the text is then set in the smaller wrapped font.
// DrawList and HitTestList both place their lines through this function, which keeps the pressed
// areas on the drawn texts.
LineLayout LayOut(GuiText& text, const ListLine& line, int top) {
    const TextExtent extent = text.MeasureTextIn(kLineFont, line.text);
    const TextRect rect{kLineLeft, top, kLineRight, top + extent.height};
    if (extent.width > kWidestSingleLine) return {rect, kWrappedFont, kWrapped};
    return {rect, kLineFont, kCentred};
}

// How far a completed line still pushes the lines below it down while its gap closes.
int ClosingGap(GuiText& text, const ListLine& line) {
    const int height = text.MeasureTextIn(kLineFont, line.First().defaultDescription).height;
    // The factor 2 spreads the closing over the half second between kFadeSeconds and kGoneSeconds.
    // For a height of 20 the gap is 20 at fade 1.0, 10 at 1.25 and 0 at 1.5.
    return int(float(height) -
               (line.fade - HiddenObjectLevel::kFadeSeconds) * 2.0f * float(height));
}

}  // namespace

void HiddenObjectLevel::Draw() {
    ScreenBase::Draw();
    if (SidebarPanel() > 0) return;
    // The same from frame to frame but while a line fades or closes: kept as its pixels, and put
    // back without laying its lines out again while what they show is unchanged.
    const std::uint64_t content = ListContent();
    if (g_renderDevice && g_renderDevice->ReuseLayer(kLevelListLayer, content)) return;
    const DeviceLayer layer(g_renderDevice, kLevelListLayer, content);
    ClipTo(kListViewport);
    DrawList();
    RestoreFullViewport();
}

// Everything DrawList reads: the title, and each line's text, state and closing gap's item.
std::uint64_t HiddenObjectLevel::ListContent() const {
    LayerContent content;
    if (!g_guiServices) return content.Value();
    FixedWString<256> title;
    g_guiServices->interfaceTexts.GetInterfaceText(EngineText::list, title);
    content.Add(title);
    for (const auto& line : lines) {
        std::uint32_t fade = 0;
        static_assert(sizeof fade == sizeof line->fade);
        std::memcpy(&fade, &line->fade, sizeof fade);
        content.Add(line->text).Add(std::uint64_t(line->done) << 32 | fade);
        if (line->done) content.Add(line->First().defaultDescription);
    }
    return content.Value();
}

void HiddenObjectLevel::DrawList() {
    if (!g_guiServices) return;
    GuiText& text = g_guiServices->text;
    FixedWString<256> title;
    g_guiServices->interfaceTexts.GetInterfaceText(EngineText::list, title);
    text.DrawTextInRect(kWrappedFont, kTitleRect, 5, title, 255, kTextCentreX | kTextTight);
    int y = kFirstLineTop;
    int counted = 0;
    for (const auto& line : lines) {
        // While it fades, a completed line is still drawn, keeps its place and counts towards the
        // open lines. After that it is no longer counted, which lets the next line in, and it adds
        // just its shrinking gap.
        if (line->done && line->fade >= kFadeSeconds) {
            if (line->fade < kGoneSeconds) y += ClosingGap(text, *line);
            continue;
        }
        if (++counted > kOpenLines) break;
        const LineLayout layout = LayOut(text, *line, y);
        // Fade is below 1 here, so alpha stays within 0 to 255; a fade of 0.5 gives 127.
        const int alpha = line->done ? int(255.0f - line->fade * 255.0f) : 255;
        text.DrawTextInRect(layout.font, layout.rect, 1, line->text, alpha, layout.flags);
        y = layout.rect.bottom;
    }
}

HiddenObjectLevel::LineHit HiddenObjectLevel::HitTestList(int x, int y) const {
    if (!g_guiServices) return {nullptr, 0};
    GuiText& text = g_guiServices->text;
    int top = kFirstLineTop;
    int counted = 0;
    for (const auto& line : lines) {
        if (line->done) {
            // The lines below a moving one have no settled place yet, so the search ends here.
            // Lines above it were tested before and can still be hit.
            if (line->fade < kGoneSeconds) return {nullptr, 0};
            continue;
        }
        if (++counted > kOpenLines) break;
        const LineLayout layout = LayOut(text, *line, top);
        const WrappedText box =
            text.MeasureWrapped(layout.font, layout.rect, line->text, layout.flags);
        // The text box is centred in the line's rectangle as the text is drawn. A text 91 wide in
        // the 131 wide line starts at 25 + 20 = 45 and is hit from x 45 to 135.
        const int left = layout.rect.left + (layout.rect.Width() - box.width) / 2;
        const int boxTop = layout.rect.top + (layout.rect.Height() - box.height) / 2;
        if (x >= left && x < left + box.width && y >= boxTop && y < boxTop + box.height) {
            return {line.get(), boxTop + box.height / 2};
        }
        top = layout.rect.bottom;
    }
    return {nullptr, 0};
}
