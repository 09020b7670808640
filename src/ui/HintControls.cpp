/*
 * Runs the sale and display of hints for one item at a time. request remembers the item and opens
 * the prompt, a press on an offered line goes to Buy, and Buy takes the price from the hint count
 * tag, has the screen record the level and turns on the highlight or the sparkle. Prompt and
 * highlight close independently, and the item is forgotten when both are closed. Layout is
 * computed by free functions from plain numbers, and drawing and hit tests use the same results.
 */
#include "ui/HintControls.h"

#include "files/EngineTextKeys.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/HiddenItem.h"
#include "scene/Screen.h"
#include "script/GameState.h"
#include "ui/Box.h"
#include "ui/InterfaceSounds.h"

namespace {

constexpr WStringView kHintCountTag = u"hint_count";
constexpr std::array<WStringView, 3> kOptionKeys = {EngineText::hintask1, EngineText::hintask2,
                                                    EngineText::hintask3};
// Option n uses entry n - 1 here, in the text keys and in the prices, so the three arrays must
// keep the same order.
constexpr std::array<std::int16_t, 3> kOptionBits = {1, 2, 4};
constexpr int kSparkleBit = 4, kPictureBit = 2, kSilhouetteBit = 1;

constexpr int kPromptX = 147, kLineX = 170, kPromptMargin = 10;
constexpr HitRect kCloseMark = {240, 12, 254, 26};  // on the prompt picture
constexpr int kCounterX = 21, kCounterY = 111;
constexpr int kShowX = 18, kShowY = 1;
constexpr int kFrameLeft = 25, kFrameTop = 25, kFrameWidth = 130, kFrameHeight = 80;
constexpr int kFont = 5, kLitColour = 0, kTextColour = 5;

// Without a game state the count is -1, which is below every price, so no option is offered.
int HintCount() {
    return g_gameState ? g_gameState->getTag(kHintCountTag) : -1;
}

HitRect Shrunk(HitRect rect, int by) {
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

FixedWString<256> InterfaceText(WStringView key) {
    FixedWString<256> text;
    if (g_guiServices) g_guiServices->interfaceTexts.GetInterfaceText(key, text);
    return text;
}

TextExtent Measure(WStringView text) {
    return g_guiServices ? g_guiServices->text.MeasureTextIn(kFont, text) : TextExtent{};
}

void TellScreenHint() {
    if (g_currentScreen) g_currentScreen->Action(u"hint", u"", u"");
}

int PictureWidth(const Object2D* picture) {
    return picture ? picture->imageWidth : 0;
}
int PictureHeight(const Object2D* picture) {
    return picture ? picture->imageHeight : 0;
}

}  // namespace

bool HintOptionOffered(int option, int hintCount, int hintLevel) {
    if (option < 1 || option > 3) return false;
    const std::size_t i = std::size_t(option - 1);
    // Each option is offered until its own level or a dearer one has been bought.
    return hintCount >= kHintPrices[i] && hintLevel < kOptionBits[i];
}

// Pictures are only ever shrunk, never enlarged, and then centred in the frame. One of 100 x 160
// gets scale 80 / 160 = 0.5 and becomes 50 x 80, which puts it at x 25 + (130 - 50) / 2 = 65 and y
// 25.
HintPictureFit FitHintPicture(int width, int height) {
    HintPictureFit fit;
    if (height > kFrameHeight)
        fit.scale = float(kFrameHeight) / float(height);
    else if (width > kFrameWidth)
        fit.scale = float(kFrameWidth) / float(width);
    fit.x = kFrameLeft + int((float(kFrameWidth) - float(width) * fit.scale) / 2.0f);
    fit.y = kFrameTop + int((float(kFrameHeight) - float(height) * fit.scale) / 2.0f);
    return fit;
}

HintPromptLayout LayOutHintPrompt(int centreY, int pictureWidth, int pictureHeight,
                                  const std::array<TextExtent, 3>& lineSizes) {
    HintPromptLayout layout;
    const int top = centreY - pictureHeight / 2 + 2;
    layout.picture = {kPromptX, top, kPromptX + pictureWidth, top + pictureHeight};
    layout.closeMark = {kCloseMark.left + kPromptX, kCloseMark.top + top,
                        kCloseMark.right + kPromptX, kCloseMark.bottom + top};
    // The first line's height stands for all three when the block is centred. With centre 300, a
    // picture 100 high and lines of 20, the top is 300 - 50 + 2 = 252 and the lines start at 272,
    // 292 and 312.
    int lineTop = top + (pictureHeight - 3 * lineSizes[0].height) / 2;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        layout.lines[i] = {kLineX, lineTop, kLineX + lineSizes[i].width,
                           lineTop + lineSizes[i].height};
        lineTop += lineSizes[i].height;
    }
    return layout;
}

// The close region is a diamond around (166, 15) in view coordinates, since the highlight, unlike
// the prompt, has a fixed place.
HintControls::HintControls()
    : askPicture_(LoadBoxPicture(u"scenes\\sidebar\\hintbox_ask.png")),
      creditPicture_(LoadBoxPicture(u"scenes\\sidebar\\hintbox_credit.jpg")),
      showPicture_(LoadBoxPicture(u"scenes\\sidebar\\hintbox_show.png")),
      closeRegion_({{150, 15}, {166, 0}, {182, 15}, {166, 30}}) {}

void HintControls::request(HiddenItem& item, int centreY) {
    highlight_ = kNoHighlight;
    promptY_ = 0;
    hintedItem_ = &item;
    // The dearest hint is tested first, so an item that has the sparkle bit shows neither its
    // picture nor its silhouette again.
    if (item.hintLevel & kSparkleBit) {
        TellScreenHint();
        return;
    }
    // With both bits set the full picture wins over the silhouette.
    if (item.hintLevel & kPictureBit)
        highlight_ = kFullPicture;
    else if (item.hintLevel & kSilhouetteBit)
        highlight_ = kSilhouette;
    // Zero means closed, so a centre of 0 would open no prompt.
    promptY_ = std::int16_t(centreY);
}

void HintControls::closePrompt() {
    promptY_ = 0;
    ForgetItemWhenClosed();
}

void HintControls::closeHighlight() {
    highlight_ = kNoHighlight;
    ForgetItemWhenClosed();
}

void HintControls::ForgetItemWhenClosed() {
    if (promptY_ == 0 && highlight_ == kNoHighlight) hintedItem_ = nullptr;
}

// Made afresh on every call from the current texts and pictures, so a press is tested against the
// same rectangles that are drawn.
HintPromptLayout HintControls::PromptLayout() const {
    std::array<TextExtent, 3> sizes;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = Measure(InterfaceText(kOptionKeys[i]));
    return LayOutHintPrompt(promptY_, PictureWidth(askPicture_.get()),
                            PictureHeight(askPicture_.get()), sizes);
}

bool HintControls::isOverControls(int x, int y) const {
    // The margin makes this area smaller than the picture, so a point on its outer 10 pixels does
    // not count as the prompt.
    if (promptY_ != 0 && Shrunk(PromptLayout().picture, kPromptMargin).Contains(x, y)) return true;
    return highlight_ != kNoHighlight && closeRegion_.Contains(x, y);
}

void HintControls::mouseDown(int x, int y) {
    if (promptY_ != 0) {
        const HintPromptLayout layout = PromptLayout();
        if (layout.closeMark.Contains(x, y)) {
            closePrompt();
        } else if (hintedItem_) {
            // The first line under the mouse settles the press. If its option is not offered,
            // nothing is bought and the prompt stays open.
            for (int option = 1; option <= 3; ++option) {
                if (!layout.lines[std::size_t(option - 1)].Contains(x, y)) continue;
                if (HintOptionOffered(option, HintCount(), hintedItem_->hintLevel)) Buy(option);
                break;
            }
        }
    }
    if (highlight_ != kNoHighlight && closeRegion_.Contains(x, y)) {
        // Cleared before closePrompt, so that the check there finds both parts closed and drops
        // the item.
        highlight_ = kNoHighlight;
        closePrompt();
    }
}

// Needs a hinted item and an offered option, both of which mouseDown checks first. With 6 hints
// left, option 3 leaves 6 - 5 = 1 and records bit 4.
void HintControls::Buy(int option) {
    // Taken as a reference at the start because hintedItem_ may become null at the end of the
    // purchase.
    HiddenItem& item = *hintedItem_;
    promptY_ = 0;
    if (option == 3) {
        TellScreenHint();
    } else {
        playInterfaceSound(u"sounds\\reveal.wav");
        highlight_ = option == 1 ? kSilhouette : kFullPicture;
    }
    if (g_gameState)
        g_gameState->setTag(kHintCountTag, HintCount() - kHintPrices[std::size_t(option - 1)]);
    if (g_currentScreen)
        g_currentScreen->RecordHintLevel(item, kOptionBits[std::size_t(option - 1)]);
    // After option 1 or 2 the new highlight keeps the item; after option 3 it is dropped unless an
    // earlier highlight is still open.
    ForgetItemWhenClosed();
}

void HintControls::drawCounter() {
    if (!g_guiServices) return;
    const std::int16_t count = std::int16_t(HintCount());
    // The stored count starts at -2, which differs even from the -1 of a missing game state, so
    // the first draw makes the text in that case too.
    if (count != counterCount_) {
        counterCount_ = count;
        counterText_ = FormatWide(InterfaceText(count == 1 ? EngineText::hint : EngineText::hints),
                                  {int(count)});
    }
    if (creditPicture_) creditPicture_->DrawAt(kCounterX, kCounterY, 0, -1);
    const TextRect rect = {kCounterX, kCounterY, kCounterX + PictureWidth(creditPicture_.get()),
                           kCounterY + PictureHeight(creditPicture_.get())};
    g_guiServices->text.DrawTextInRect(kFont, rect, 0, counterText_, 255,
                                       kTextCentreX | kTextCentreY);
}

void HintControls::drawPromptAndHighlight(int mouseX, int mouseY) {
    if (promptY_ != 0) DrawPrompt(mouseX, mouseY);
    if (highlight_ != kNoHighlight) DrawHighlight();
}

void HintControls::DrawPrompt(int mouseX, int mouseY) {
    if (!g_guiServices) return;
    const HintPromptLayout layout = PromptLayout();
    if (askPicture_)
        askPicture_->DrawAt(float(layout.picture.left), float(layout.picture.top), 0, -1);
    const int hintCount = HintCount();
    // An open prompt has an item, as request sets both and the item is dropped only once the
    // prompt is closed.
    const int level = hintedItem_ ? hintedItem_->hintLevel : 0;
    for (int option = 1; option <= 3; ++option) {
        const HitRect& line = layout.lines[std::size_t(option - 1)];
        // The same test as in mouseDown, so a line lights up exactly when a press on it would buy.
        const bool lit =
            line.Contains(mouseX, mouseY) && HintOptionOffered(option, hintCount, level);
        g_guiServices->text.DrawTextAt(kFont, float(line.left), float(line.top),
                                       lit ? kLitColour : kTextColour,
                                       InterfaceText(kOptionKeys[std::size_t(option - 1)]), 255);
    }
}

void HintControls::DrawHighlight() {
    if (showPicture_) showPicture_->DrawAt(kShowX, kShowY, 0, -1);
    if (!hintedItem_) return;
    HiddenItem& item = *hintedItem_;
    const HintPictureFit fit = FitHintPicture(item.imageWidth, item.imageHeight);
    // The object drawn is the scene's own, so its scale and rotation are borrowed for one draw and
    // put back; otherwise the scene would show it shrunk and turned upright.
    const Vec3 savedScale = item.scale;
    const YawPitchRoll savedRotation = item.rotation;
    item.scale = {fit.scale, fit.scale, savedScale.z};
    item.rotation = {};
    // A tenth of each colour at full alpha leaves the item's outline as a nearly black shape.
    const float shade = highlight_ == kSilhouette ? 0.1f : 1.0f;
    item.diffuse = {shade, shade, shade, 1.0f};
    item.DrawAt(float(fit.x), float(fit.y), 0, -1);
    item.scale = savedScale;
    item.rotation = savedRotation;
    // The colour is not saved like the other two but set to plain white, so any other tint the
    // item had does not outlast this draw.
    item.diffuse = {1, 1, 1, 1};
}
