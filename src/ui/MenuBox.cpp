/*
 * Runs the in-game menu, whose five rows stand in the order of the Button enum, so that the index
 * hitTest returns can be switched on directly. Resume closes the box and options and help open
 * further boxes. The two ways out only queue a script: the menu stays open while the screen fades
 * and goes when the script reaches its killbox.
 */
#include "ui/MenuBox.h"

#include <algorithm>

#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "ui/BoxManager.h"
#include "ui/InterfaceSounds.h"

namespace {

constexpr int kMaxDim = 224;

// Completes a "buttonbox 6" command (the sidebar's menu button) before the way out is queued;
// the script's killbox closes the menu once the screen is black.
void LeaveBy(WStringView script) {
    if (!g_eventQueue) return;
    g_eventQueue->commandDone(u"buttonbox");
    g_eventQueue->enqueueScript(script, nullptr);
}

}  // namespace

void MenuBox::open(int number, WStringView) {
    BeginOpen(number);
    SetBackground(u"interface\\menubox.png", 0);
    struct Row {
        const char16_t *normal, *hover, *disabled;
    };
    // The order must match the Button enum, since the row index becomes the button index.
    const Row rows[] = {
        {u"interface\\resume.png", u"interface\\resume_over.png", u""},
        {u"interface\\map.png", u"interface\\map_over.png", u"interface\\map_disable.png"},
        {u"interface\\options.png", u"interface\\options_over.png", u""},
        {u"interface\\help.png", u"interface\\help_over.png", u""},
        {u"interface\\quit.png", u"interface\\quit_over.png", u""},
    };
    for (int i = 0; i < 5; ++i) {
        SetButton(i, rows[i].normal, rows[i].hover, rows[i].disabled);
        // Rows are 32 high and 50 apart: options, index 2, spans 152 to 184.
        PlaceButtonAt(i, {52, 52 + 50 * i, 298, 84 + 50 * i});
    }
    // The map button is disabled in scenes whose name contains "map" or "decode", in any letter
    // case.
    const bool onMap = g_currentScene && (ContainsNoCase(g_currentScene->name, u"map") ||
                                          ContainsNoCase(g_currentScene->name, u"decode"));
    buttonDisabled[kMap] = onMap;
}

void MenuBox::draw() {
    // The dimming follows the box's own opacity up to the cap, so the scene darkens along with the
    // menu's appearance.
    if (g_renderDevice)
        ScreenFade::DimScreen(*g_renderDevice,
                              static_cast<std::int16_t>(std::min<int>(DrawOpacity(), kMaxDim)));
    DrawPanel();
}

void MenuBox::mouseDown(int x, int y) {
    // The menu is still open while a way out fades the screen, so clicks are ignored during a
    // fade; otherwise a second script could be queued behind the first.
    if (!Ready() || (g_guiServices && g_guiServices->fade.Kind() != FadeKind::None)) return;
    const int button = hitTest(x, y);
    if (button < 0) return;
    playClickSound();
    switch (button) {
        case kResume:
            secondButton();
            break;
        case kMap:
            LeaveBy(kMenuToMapScript);
            break;
        case kOptions:
            if (g_boxManager) g_boxManager->openBox(5);
            break;
        case kHelp:
            if (g_boxManager) g_boxManager->openBox(17);
            break;
        case kQuit:
            LeaveBy(kMenuToMainMenuScript);
            break;
    }
}
