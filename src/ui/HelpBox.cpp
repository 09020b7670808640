/*
 * Shows one picture at a time on a panel with four buttons. A click changes the page or the
 * credits mode, then LoadShownPicture reads the matching picture and places it on the panel for
 * draw to use.
 */
#include "ui/HelpBox.h"

#include "platform/WideFormat.h"
#include "ui/InterfaceSounds.h"

namespace {

// Pixels the panel sits right of centre; the buttons and the picture are placed relative to it and
// so move along.
constexpr int kHelpShift = 75;

}  // namespace

void HelpBox::open(int number, WStringView) {
    BeginOpen(number);
    SetBackground(u"interface\\letterbox.png", kHelpShift);
    SetButton(kOk, u"interface\\ok.png", u"interface\\ok_over.png");
    SetButton(kCredits, u"interface\\credits.png", u"interface\\credits_over.png");
    SetButton(kPrevious, u"interface\\prev.png", u"interface\\prev_over.png");
    SetButton(kNext, u"interface\\next.png", u"interface\\next_over.png");
    // The offsets are fractions of button widths, so the pictures must be loaded first. With ok
    // and credits each 100 wide, the row is previous at -175, ok at -55, credits at 55 and next at
    // 175 from the panel's centre.
    PlaceButton(kOk, 65, -static_cast<int>(0.55f * ButtonWidth(kOk)));
    PlaceButton(kCredits, 65, static_cast<int>(0.55f * ButtonWidth(kCredits)));
    PlaceButton(kPrevious, 65, -static_cast<int>(1.75f * ButtonWidth(kOk)));
    PlaceButton(kNext, 65, static_cast<int>(1.75f * ButtonWidth(kCredits)));
    page_ = 0;
    creditsMode_ = 0;
    LoadShownPicture();
}

void HelpBox::LoadShownPicture() {
    const bool credits = creditsMode_ != 0;
    shown_.reset();  // before the next is read, so that the two are never held at once
    shown_ = LoadBoxPicture(credits ? WString(u"interface\\credits_back.jpg")
                                    : FormatWide(u"interface\\help_back%d.jpg", {page_ + 1}));
    // Needs the background set, as the position is taken from its corner; page_ counts from 0, the
    // help files from 1.
    shown_->position = {static_cast<float>(BackgroundX() + (credits ? 39 : 40)),
                        static_cast<float>(BackgroundY() + 28), 0};
}

void HelpBox::draw() {
    DrawPanel();
    if (shown_) shown_->DrawAt(shown_->position.x, shown_->position.y, 0, DrawOpacity());
}

// Leaves page_ alone, so returning from the credits shows the same help page. The caller must load
// the picture afterwards.
void HelpBox::SetCreditsMode(bool on) {
    creditsMode_ = on ? 1 : 0;
    if (on)
        SetButton(kCredits, u"interface\\help2.png", u"interface\\help2_over.png");
    else
        SetButton(kCredits, u"interface\\credits.png", u"interface\\credits_over.png");
    // Paging has no disabled pictures: the buttons vanish while the credits show.
    buttonDisabled[kPrevious] = on;
    buttonDisabled[kNext] = on;
}

void HelpBox::mouseDown(int x, int y) {
    if (!Ready()) return;
    const int button = hitTest(x, y);
    if (button < 0) return;
    playClickSound();
    switch (button) {
        case kOk:
            firstButton();
            break;
        case kCredits:
            SetCreditsMode(!creditsMode_);
            LoadShownPicture();
            break;
        case kPrevious:
            // Adding kPages - 1 steps back without going negative: page 0 gives 2 % 3 = 2, the
            // last page.
            page_ = static_cast<std::int16_t>((page_ + kPages - 1) % kPages);
            LoadShownPicture();
            break;
        case kNext:
            page_ = static_cast<std::int16_t>((page_ + 1) % kPages);
            LoadShownPicture();
            break;
    }
}

void HelpBox::releaseDevice() {
    Box::releaseDevice();
    if (shown_) shown_->ReleaseDeviceObjects();
}

void HelpBox::restoreDevice() {
    Box::restoreDevice();
    if (shown_) shown_->RestoreDeviceObjects();
}
