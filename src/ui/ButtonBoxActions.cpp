/*
 * Decides by box number which buttons a plain box shows and what each press does, in three
 * switches that share the same numbers. An action goes out as a script on the event queue, as an
 * action of the current screen or as a call on the suspended players box. A number without a case
 * does nothing, and a global that is null makes the press have no effect.
 */
#include "ui/ButtonBoxActions.h"

#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "ui/BoxManager.h"
#include "ui/PlayersBox.h"

namespace {

void Queue(WStringView script) {
    if (g_eventQueue) g_eventQueue->enqueueScript(script, nullptr);
}

void StartNewGame() {
    if (g_currentScreen) g_currentScreen->Action(u"newgame", u"", u"");
}

// The way out of a won or lost level: back to the map, or the map starts over when it is the
// scene already.
void LeaveForMap() {
    // The test is for a part of the name, so every scene with "map" somewhere in its name restarts
    // in place.
    const bool onMap = g_currentScene && ContainsNoCase(g_currentScene->name, u"map");
    Queue(onMap ? u"fade out, action reset, fade in" : u"fade out, scene map, fade in");
}

}  // namespace

ButtonSet ButtonsOfBox(int number) {
    switch (number) {
        case 0:
        case 4:
        case 13:
        case 16:
            return ButtonSet::YesNo;
        case 9:
        case 10:
        case 11:
        case 12:
            return ButtonSet::Ok;
        default:
            return ButtonSet::None;
    }
}

void RunFirstButtonAction(int number) {
    switch (number) {
        case 0:
            Queue(u"fade out, quit");
            break;
        case 4:
            // The players box is looked up as the suspended box; the cast gives null for another
            // kind of box or for none, and then nothing is deleted.
            if (auto* players =
                    dynamic_cast<PlayersBox*>(g_boxManager ? g_boxManager->suspended() : nullptr))
                players->deleteCurrentPlayer();
            break;
        case 12:
            LeaveForMap();
            break;
        case 13:
        case 16:
            StartNewGame();
            break;
        default:
            break;
    }
}

void RunSecondButtonAction(int number) {
    switch (number) {
        // Box 12 has only an ok button, but the second action also serves Escape, so both ways out
        // lead to the map.
        case 12:
            LeaveForMap();
            break;
        case 16:
            Queue(u"fade out, scene map, fade in");
            break;
        default:
            break;
    }
}
