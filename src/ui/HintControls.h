#pragma once
// The hint system of the sidebar: the counter of hints left, the prompt that offers three hints
// of rising price next to the list line the player chose, and the highlight that shows a bought
// hint (the item's dark silhouette or its full picture) at the top of the sidebar. The dearest
// hint, a sparkle at the item, is the current screen's to show ("hint" action). Hints already
// bought for an item are shown again without charge.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Text.h"
#include "render/Font.h"
#include "scene/Object2D.h"
#include "scene/PolygonRegion.h"

class HiddenItem;

// What the hint levels of an item (bits 1 silhouette, 2 picture, 4 sparkle) and the hints left
// offer: option 1 costs 1 hint, option 2 costs 3, option 3 costs 5.
inline constexpr std::array<int, 3> kHintPrices = {1, 3, 5};
bool HintOptionOffered(int option, int hintCount, int hintLevel);  // option 1 to 3

// A hinted item's picture fitted into the 130 x 80 frame of the highlight.
struct HintPictureFit {
    float scale = 1.0f;
    int x = 0, y = 0;  // top-left corner on the view
    friend bool operator==(const HintPictureFit&, const HintPictureFit&) = default;
};
HintPictureFit FitHintPicture(int width, int height);

// The prompt laid out around its vertical centre: the picture's rectangle, the close mark and
// the three option lines (each as wide and high as its text measures).
struct HintPromptLayout {
    HitRect picture;
    HitRect closeMark;
    std::array<HitRect, 3> lines;
};
HintPromptLayout LayOutHintPrompt(int centreY, int pictureWidth, int pictureHeight,
                                  const std::array<TextExtent, 3>& lineSizes);

class HintControls {
public:
    enum Highlight : std::int16_t { kNoHighlight = 0, kSilhouette = 1, kFullPicture = 2 };

    // Loads the prompt, counter and highlight pictures.
    HintControls();

    // The player chose a list line for the item: bought hints show again; a bought sparkle is
    // restarted by the screen at no cost and opens no prompt; otherwise the prompt opens there.
    void request(HiddenItem& item, int centreY);
    void closePrompt();
    void closeHighlight();
    // The prompt's picture (less a 10-pixel margin) or the highlight's close mark: a press there
    // is the hint system's, not a miss on the scene.
    bool isOverControls(int x, int y) const;

    // Options, close mark and the highlight's close region.
    void mouseDown(int x, int y);
    void drawCounter();
    // The prompt (its lines lit under the mouse when offered), then the highlight.
    void drawPromptAndHighlight(int mouseX, int mouseY);
    // The prompt's, the counter's and the highlight's pictures (device release and restore).
    template <class Visit>
    void forEachPicture(Visit visit) {
        for (Object2D* picture : {askPicture_.get(), creditPicture_.get(), showPicture_.get()})
            if (picture) visit(*picture);
    }

    std::int16_t promptY() const { return promptY_; }
    std::int16_t highlight() const { return highlight_; }
    HiddenItem* hintedItem() const { return hintedItem_; }

private:
    HintPromptLayout PromptLayout() const;
    void Buy(int option);
    void DrawPrompt(int mouseX, int mouseY);
    void DrawHighlight();
    // The item is no longer needed once neither the prompt nor the highlight shows.
    void ForgetItemWhenClosed();

    std::unique_ptr<Object2D> askPicture_, creditPicture_, showPicture_;
    std::int16_t promptY_ = 0;  // the prompt's vertical centre; 0 while it is closed
    std::int16_t highlight_ = kNoHighlight;
    HiddenItem* hintedItem_ = nullptr;  // a scene object; the level closes both before it goes
    PolygonRegion closeRegion_;
    // The counter's text for the count it was made for (formatted only when the count changes).
    std::int16_t counterCount_ = -2;
    FixedWString<256> counterText_;
};
