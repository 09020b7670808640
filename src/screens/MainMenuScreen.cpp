/*
 * Draws the player's name and turns the "player" action into a loaded slot or a prompt, working
 * from the name and slot number in g_app.
 */
#include "screens/MainMenuScreen.h"

#include "files/NoCase.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

void MainMenuScreen::Draw() {
    if (g_app.playerName.empty() || !g_guiServices) return;
    g_guiServices->text.DrawTextInRect(kNameFont, kNameRect, kNameColour, g_app.playerName.view(),
                                       255, kTextCentreX | kTextCentreY);
}

void MainMenuScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (!EqualsNoCase(word1, u"player")) return;
    // Slot 0 stands for no slot. A missing game state or a failed load also falls through to the
    // prompt.
    if (g_app.currentSlot != 0 && g_gameState && g_gameState->loadSlot(g_app.currentSlot)) return;
    if (g_eventQueue) g_eventQueue->enqueueScript(u"buttonbox 1", nullptr);
}

void MainMenuScreen::AddStateJson(nlohmann::json& screen) const {
    screen["playerName"] = Utf16ToUtf8(g_app.playerName.view());
}
