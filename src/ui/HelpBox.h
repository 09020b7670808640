#pragma once
// The help box (box 17): three help pages to page through, and the credits. It shows no text.
// Only the picture shown is loaded: the page or the credits, read again when it changes.
#include <cstdint>
#include <memory>

#include "ui/Box.h"

class HelpBox final : public Box {
public:
    static constexpr int kPages = 3;
    enum Button { kOk, kCredits, kPrevious, kNext };

    void open(int number, WStringView key) override;
    void draw() override;
    void mouseDown(int x, int y) override;
    void releaseDevice() override;
    void restoreDevice() override;

    bool creditsMode() const { return creditsMode_ != 0; }
    int page() const { return page_; }
    const Object2D* shownPicture() const { return shown_.get(); }

private:
    void SetCreditsMode(bool on);
    void LoadShownPicture();

    std::int16_t creditsMode_ = 0;
    std::int16_t page_ = 0;
    std::unique_ptr<Object2D> shown_;  // the page's picture, or the credits'
};
