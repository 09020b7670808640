/*
 * Offers the two modes of a new game and starts it. Each button first runs the base box's
 * handling, then StartGame resets the tags and queues the opening script.
 */
#include "ui/ModeBox.h"

#include "platform/Singletons.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

void StartGame(bool timed) {
    // The tags are written before the script is queued, so the first scene starts with the new
    // values.
    if (g_gameState) {
        g_gameState->setTag(u"timed_mode", timed ? 1 : 0);
        g_gameState->setTag(u"current_node", 1);
        g_gameState->setTag(u"hint_count", 10);
        g_gameState->setTag(u"level_time", 1200);
    }
    if (g_eventQueue) g_eventQueue->enqueueScript(kNewGameScript, nullptr);
}

}  // namespace

void ModeBox::open(int number, WStringView) {
    BeginOpen(number);
    SetBackground(u"interface\\modebox.png", 0);
    SetButton(0, u"interface\\relaxed.png", u"interface\\relaxed_over.png");
    PlaceButtonAt(0, {52, 57, 298, 87});
    SetButton(1, u"interface\\timed.png", u"interface\\timed_over.png");
    PlaceButtonAt(1, {52, 107, 298, 157});
}

void ModeBox::firstButton() {
    Box::firstButton();
    StartGame(false);
}

// Here the second button is a real choice, not a way to cancel.
void ModeBox::secondButton() {
    Box::secondButton();
    StartGame(true);
}
