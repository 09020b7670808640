#pragma once
// The help box (box 17): three help pages to page through, and the credits. It shows no text.
#include <array>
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

private:
    void SetCreditsMode(bool on);
    void ForEachOwnPicture(void (*visit)(Object2D&));

    std::int16_t creditsMode_ = 0;
    std::int16_t page_ = 0;
    std::unique_ptr<Object2D> credits_;
    std::array<std::unique_ptr<Object2D>, kPages> pages_;
};
