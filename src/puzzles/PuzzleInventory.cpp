/*
 * Passes the puzzles' item calls on to the sidebar; without one, ItemInHand gives an empty name
 * and nothing is listed, used or cleared.
 */
#include "puzzles/PuzzleInventory.h"

#include "platform/Singletons.h"
#include "script/GameState.h"
#include "ui/Sidebar.h"

WStringView ItemInHand() {
    if (!g_sidebar) return {};
    return g_sidebar->itemInHand().value_or(WStringView());
}

void UseItem(WStringView name) {
    if (g_sidebar) g_sidebar->useItem(name);
}

void GiveItemIntoHand(WStringView name) {
    // The tag needs only the game state, so it is set even without a sidebar.
    if (g_gameState) g_gameState->setTag(WString(u"item_") + WString(name), 0);
    if (!g_sidebar) return;
    g_sidebar->addItem(name);
    g_sidebar->takeItem(name);
}

void ClearItems() {
    if (g_sidebar) g_sidebar->clearItems();
}
