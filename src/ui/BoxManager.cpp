/*
 * Keeps at most two boxes, the open one and one suspended beneath it, and moves ownership between
 * those slots as boxes come and go. Input reaches only the open box, while drawing and device
 * calls reach both. A close takes effect in update, once the box's opacity is zero. The pause
 * panel has its own state and takes presses and typed characters ahead of the boxes.
 */
#include "ui/BoxManager.h"

#include <algorithm>

#include "files/EngineTextKeys.h"
#include "files/InterfaceTexts.h"
#include "platform/GameWindow.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "ui/Box.h"

namespace {

constexpr int kInGameMenu = 6;

bool IsInGameMenu(const Box* box) {
    return box && box->boxNumber == kInGameMenu;
}

}  // namespace

BoxManager::BoxManager() = default;

// Defined here because the header only declares Box, and unique_ptr needs the complete type to
// delete one.
BoxManager::~BoxManager() = default;

WStringView BoxManager::NoticeFor(int number) {
    switch (number) {
        case 8:
            return u"cluebox";
        case 14:
            return u"storybox";
        case 15:
            return u"letterbox";
        default:
            return u"buttonbox";
    }
}

// The number is read before the box is destroyed, so the notice goes out once the box is gone.
// Null is accepted because openBox calls this even when it dropped nothing.
void BoxManager::Dismiss(std::unique_ptr<Box> box) {
    if (!box) return;
    const int number = box->boxNumber;
    box.reset();
    if (g_eventQueue) g_eventQueue->commandDone(NoticeFor(number));
}

void BoxManager::openBox(int number, WStringView key, bool replace) {
    // A box that goes without closing still sends its notice, once the new box is in place:
    // otherwise the command that opened it would wait for ever.
    std::unique_ptr<Box> dropped;
    if (current_) {
        if (replace) {
            dropped = std::move(current_);
            // A pending close belonged to the dropped box and must not carry over to the new one.
            closeRequested_ = false;
        } else {
            // Only one box can wait: opening C over B over A drops A and suspends B.
            dropped = std::move(suspended_);
            suspended_ = std::move(current_);
            suspended_->active = false;
        }
    }
    current_ = CreateBoxForNumber(number);
    current_->open(number, key);
    current_->key = key;
    Trace(u"open box %d %s", number, key);
    active_ = true;
    if (g_currentScene) g_currentScene->HotspotsMouseOut();
    if (dropped) Trace(u"box %d goes without closing", static_cast<int>(dropped->boxNumber));
    Dismiss(std::move(dropped));
}

void BoxManager::closeBox() {
    if (!current_) return;
    current_->opacity = 0;
    closeRequested_ = true;
}

void BoxManager::update(float dt) {
    if (current_) {
        current_->update(dt);
        if (closeRequested_ && current_ && current_->opacity == 0) {
            // Held locally until the suspended box is back and active_ is settled, so whatever the
            // notice sets off finds the manager in its new state.
            std::unique_ptr<Box> closed = std::move(current_);
            closeRequested_ = false;
            current_ = std::move(suspended_);
            if (current_) current_->active = true;
            active_ = current_ || pauseState_ != kNoPause;
            Dismiss(std::move(closed));
        }
    }
    updatePause(dt);
}

void BoxManager::updatePause(float dt) {
    if (pauseState_ != kPauseFading) return;
    // From 224 at 500 a second the fade takes about 0.45 s. With steps of 0.1 s the fifth would
    // reach -26, which the clamp turns into 0.
    pauseOpacity_ = std::max(0.0f, pauseOpacity_ - kPauseFadePerSecond * dt);
    if (pauseOpacity_ > 0) return;
    pauseState_ = kNoPause;
    if (!current_) active_ = false;
}

void BoxManager::draw() {
    if (suspended_) suspended_->draw();
    if (current_) current_->draw();
    if (pauseState_ != kNoPause) drawPause();
}

void BoxManager::drawPause() const {
    const auto alpha = static_cast<std::int16_t>(pauseOpacity_);
    if (g_renderDevice) ScreenFade::DimScreen(*g_renderDevice, alpha);
    if (!g_guiServices) return;
    FixedWString<256> text;
    g_guiServices->interfaceTexts.GetInterfaceText(EngineText::pause, text);
    g_guiServices->text.DrawTextInRect(4, {0, 0, kViewWidth, kViewHeight}, 1, text, alpha,
                                       kTextCentreX | kTextCentreY);
}

void BoxManager::showPause() {
    // The suspended box counts too, since a box opened over the menu leaves the menu there.
    if (pauseState_ != kNoPause || IsInGameMenu(current_.get()) || IsInGameMenu(suspended_.get()))
        return;
    if (g_currentScene && ContainsNoCase(g_currentScene->name, u"mainmenu")) return;
    active_ = true;
    pauseState_ = kPauseShown;
    pauseOpacity_ = kPauseOpacity;
}

void BoxManager::hidePause() {
    pauseState_ = kPauseFading;
}

void BoxManager::mouseDown(int x, int y) {
    // The press that dismisses the panel is used up here and does not reach the box.
    if (pauseState_ != kNoPause)
        hidePause();
    else if (current_)
        current_->mouseDown(x, y);
}

void BoxManager::mouseUp(int x, int y) {
    if (current_) current_->mouseUp(x, y);
}

void BoxManager::keyChar(char16_t character) {
    if (pauseState_ != kNoPause)
        hidePause();
    else if (current_)
        current_->keyChar(character);
}

void BoxManager::releaseDevice() {
    if (current_) current_->releaseDevice();
    if (suspended_) suspended_->releaseDevice();
}

void BoxManager::restoreDevice() {
    if (current_) current_->restoreDevice();
    if (suspended_) suspended_->restoreDevice();
}
