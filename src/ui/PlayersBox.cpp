/*
 * Lists the profiles and switches, adds and deletes them. Row j stands for slot j + 1, and names_
 * and count_ mirror the slots, so each change to the slots has to be repeated in them.
 * g_app.currentSlot names the playing profile, and SwitchTo is the common path for making another
 * one current. The name box calls addPlayer with a new name.
 */
#include "ui/PlayersBox.h"

#include "files/EngineTextKeys.h"
#include "platform/NameMatch.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "script/GameState.h"
#include "ui/BoxManager.h"
#include "ui/InterfaceSounds.h"

void PlayersBox::open(int number, WStringView) {
    BeginOpen(number);
    SetBackground(u"interface\\playersbox.png", 0);
    glow_ = LoadBoxPicture(u"interface\\glow.png");
    SetButton(kNew, u"interface\\new.png", u"interface\\new_over.png",
              u"interface\\new_disable.png");
    SetButton(kDelete, u"interface\\delete.png", u"interface\\delete_over.png",
              u"interface\\delete_disable.png");
    SetButton(kDone, u"interface\\done.png", u"interface\\done_over.png");
    // New stands left of the middle by its own width and done right of it by delete's width, each
    // with a twentieth more as a gap.
    PlaceButton(kNew, 65, -static_cast<int>(1.05f * ButtonWidth(kNew)));
    PlaceButton(kDelete, 65, 0);
    PlaceButton(kDone, 65, static_cast<int>(1.05f * ButtonWidth(kDelete)));
    count_ = 0;
    for (int j = 0; j < kMaxPlayers; ++j) {
        rows_[j] = OnBackground({110, 94 + 41 * j, 330, 124 + 41 * j});
        if (g_gameState && g_gameState->readSlotName(j + 1, names_[j])) ++count_;
    }
    UpdateButtons();
}

// Needed after every change of count_: new is disabled when all slots are taken, and delete when
// one profile is left, so that one remains.
void PlayersBox::UpdateButtons() {
    buttonDisabled[kNew] = count_ >= kMaxPlayers;
    buttonDisabled[kDelete] = count_ <= 1;
}

void PlayersBox::draw() {
    Box::draw();
    for (int j = 0; j < count_; ++j) {
        const bool current = j + 1 == g_app.currentSlot;
        if (current && glow_)
            glow_->DrawAt(static_cast<float>(rows_[j].left), static_cast<float>(rows_[j].top), 0,
                          DrawOpacity());
        if (!g_guiServices) continue;
        const TextRect rect{rows_[j].left + 5, rows_[j].top, rows_[j].right, rows_[j].bottom};
        g_guiServices->text.DrawTextInRect(0, rect, current ? 0 : 5, names_[j], DrawOpacity(),
                                           kTextCentreY);
    }
}

void PlayersBox::keyChar(char16_t character) {
    // Both Enter and Escape close the box, as neither has anything to confirm or cancel.
    if (Ready() && (character == 13 || character == 27)) secondButton();
}

void PlayersBox::mouseDown(int x, int y) {
    if (!Ready()) return;
    switch (hitTest(x, y)) {
        case kNew:
            playClickSound();
            if (g_boxManager) g_boxManager->openBox(2);
            return;
        case kDelete:
            playClickSound();
            if (g_boxManager) g_boxManager->openBox(4, EngineText::confirmdel);
            return;
        case kDone:
            playClickSound();
            secondButton();
            return;
        default:
            break;
    }
    for (int j = 0; j < count_; ++j)
        if (rows_[j].Contains(x, y)) SwitchTo(j + 1, true);
}

void PlayersBox::SwitchTo(int slot, bool saveFirst) {
    // Saving comes before currentSlot changes, otherwise the old player's progress would land in
    // the new slot. An empty playerName means there is no player to save.
    if (saveFirst && g_gameState && !g_app.playerName.empty())
        g_gameState->saveSlot(g_app.currentSlot);
    g_app.currentSlot = slot;
    if (g_gameState) g_gameState->loadSlot(slot);
    SaveSettings();
}

void PlayersBox::addPlayer(WStringView name) {
    // Letter case is ignored, so typing ANNA continues anna. Nothing is saved on the switch: the
    // name box has already saved the old player and replaced playerName.
    for (int i = 0; i < count_; ++i)
        if (EqualsNoCase(names_[i], name)) {
            SwitchTo(i + 1, false);
            return;
        }
    if (count_ >= kMaxPlayers) return;
    names_[count_] = name;
    ++count_;
    g_app.currentSlot = count_;
    if (g_gameState) {
        // Cleared before saving, so the new profile does not inherit the previous player's tags.
        g_gameState->clearAll();
        g_gameState->saveSlot(count_);
    }
    SaveSettings();
    UpdateButtons();
}

void PlayersBox::deleteCurrentPlayer() {
    const int slot = g_app.currentSlot;
    if (count_ <= 1 || slot < 1 || slot > count_ || !g_gameState) return;
    g_gameState->deleteSlot(slot);
    // Going upwards, each slot moves into the one just vacated. With four profiles and slot 2
    // deleted, 3 becomes 2 and 4 becomes 3, and the names move from index 2 to 1 and 3 to 2.
    for (int k = slot + 1; k <= count_; ++k) {
        g_gameState->renameSlot(k, k - 1);
        names_[k - 2] = names_[k - 1];
    }
    names_[count_ - 1].clear();
    --count_;
    // The player who moved into the slot becomes current, or the new last one if the last was
    // deleted: slot 4 of 4 gives 3. Saving first would write the deleted player's state over a
    // remaining profile.
    SwitchTo(std::min(slot, static_cast<int>(count_)), false);
    UpdateButtons();
}

void PlayersBox::releaseDevice() {
    Box::releaseDevice();
    if (glow_) glow_->ReleaseDeviceObjects();
}

void PlayersBox::restoreDevice() {
    Box::restoreDevice();
    if (glow_) glow_->RestoreDeviceObjects();
}
