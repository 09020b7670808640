/*
 * Takes a player's name from the keyboard and turns it into a profile. Characters pass through
 * keyChar, which hands accepted text to SetName, and firstButton commits it. The box number
 * chooses between two commits: box 1 writes slot 1 itself, while the other case saves the present
 * player and passes the name to the players box underneath.
 */
#include "ui/NameBox.h"

#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "script/GameState.h"
#include "ui/BoxManager.h"
#include "ui/PlayersBox.h"

namespace {

constexpr int kFirstProfileBox = 1;

}  // namespace

void NameBox::open(int number, WStringView) {
    BeginOpen(number);
    caret_ = LoadBoxPicture(u"interface\\caret.png");
    SetBackground(u"interface\\namebox.png", 0);
    SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", u"interface\\ok_disable.png");
    PlaceButton(0, 70, 0);
    nameRect_ = OnBackground({70, 102, 290, 132});
    SetName({});
}

// Changes to name_ go through here so that the OK button is disabled exactly while the name is
// empty.
void NameBox::SetName(WStringView name) {
    name_ = name;
    buttonDisabled[0] = name_.empty();
}

// Without GUI services nothing can be measured, and every name counts as fitting.
bool NameBox::FitsTextRect(WStringView name) const {
    return !g_guiServices ||
           g_guiServices->text.MeasureTextIn(0, name).width <= nameRect_.right - nameRect_.left;
}

void NameBox::update(float dt) {
    Box::update(dt);
    caretTimer_ += dt;
    if (caretTimer_ >= kCaretBlinkSeconds) {
        caretVisible_ = !caretVisible_;
        caretTimer_ = 0;
    }
}

void NameBox::draw() {
    DrawPanel();
    const TextRect rect{nameRect_.left, nameRect_.top, nameRect_.right, nameRect_.bottom};
    // The text is centred, so its right end lies half its width past the middle: in a field from
    // 70 to 290 with text 60 wide, the caret goes to 180 + 30 + 2 = 212. With no text the caret
    // itself is centred.
    int caretX = (rect.left + rect.right) / 2;
    if (!name_.empty() && g_guiServices) {
        g_guiServices->text.DrawTextInRect(0, rect, 1, name_, DrawOpacity(),
                                           kTextCentreX | kTextCentreY);
        caretX += g_guiServices->text.MeasureTextIn(0, name_).width / 2 + 2;
    }
    if (caretVisible_ && active && caret_) {
        const float x = static_cast<float>(caretX - (name_.empty() ? caret_->imageWidth / 2 : 0));
        const float y = static_cast<float>((rect.top + rect.bottom - caret_->imageHeight) / 2);
        caret_->DrawAt(x, y, 0, DrawOpacity());
    }
}

void NameBox::keyChar(char16_t character) {
    if (!Ready()) return;
    switch (character) {
        case 27:
            if (boxNumber != kFirstProfileBox) secondButton();
            return;
        case 13:
            if (!name_.empty()) firstButton();
            return;
        case 8:
            if (!name_.empty()) SetName(name_.view().substr(0, name_.size() - 1));
            return;
        default:
            // Control characters are dropped, and the length limit leaves one unit of the slot's
            // name for the terminator.
            if (character < 32 || name_.size() >= kMaxNameLength) return;
            WString longer(name_.view());
            longer += character;
            // The longer name is measured before it is stored, so a character that would overflow
            // the field leaves the name as it was.
            if (FitsTextRect(longer)) SetName(longer);
    }
}

void NameBox::firstButton() {
    // Repeats the check in keyChar, because this method can also be reached without it.
    if (name_.empty()) return;
    if (boxNumber == kFirstProfileBox) {
        if (g_gameState) {
            g_gameState->keepDamagedSlot(1);  // a profile that could not be read is kept aside
            g_gameState->clearAll();
        }
        g_app.playerName = name_.view();
        g_app.currentSlot = 1;
        if (g_gameState) g_gameState->saveSlot(1);
        SaveSettings();
    } else {
        // The old player must be saved before playerName changes and before addPlayer, which
        // replaces the game state without saving it.
        if (g_gameState && !g_app.playerName.empty()) g_gameState->saveSlot(g_app.currentSlot);
        g_app.playerName = name_.view();
        if (auto* players =
                dynamic_cast<PlayersBox*>(g_boxManager ? g_boxManager->suspended() : nullptr))
            players->addPlayer(name_);
    }
    Close();
}

void NameBox::releaseDevice() {
    Box::releaseDevice();
    if (caret_) caret_->ReleaseDeviceObjects();
}

void NameBox::restoreDevice() {
    Box::restoreDevice();
    if (caret_) caret_->RestoreDeviceObjects();
}
