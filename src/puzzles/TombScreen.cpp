/*
 * Turns the actions of the tomb scene into sounds and queued scripts. A press arrives in Action as
 * "button"; PressButton lets sequence_ judge it and plays the outcome, and the last right press
 * queues "action solve", the word under which Action opens the passage. solveEnabled follows the
 * phase: it is set once the buttons are open and cleared by solving.
 */
#include "puzzles/TombScreen.h"

#include "files/EngineTextKeys.h"
#include "platform/NameMatch.h"
#include "platform/WideFormat.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "screens/ScreenServices.h"
#include "script/ScriptWords.h"

namespace {

constexpr std::int16_t kButtonsOpen = 4;  // "node11_puzzlestate" once every piece is in place

bool ButtonsOpen() {
    return PuzzleTag(u"node11_puzzlestate") == kButtonsOpen;
}

}  // namespace

TombScreen::TombScreen() {
    kind = kInventoryScene;
    // When the screen is made with the pieces already in place, the buttons' phase is on at once,
    // without waiting for a "test".
    solveEnabled = ButtonsOpen();
}

TombScreen::~TombScreen() {
    RememberLocation();
}

void TombScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word3;
    if (EqualsNoCase(word1, u"test")) {
        if (!ButtonsOpen()) return;
        RunPuzzleScript(u"storybox tomb_chunksdone");
        solveEnabled = true;
    } else if (EqualsNoCase(word1, u"solve")) {
        RunPuzzleScript(
            u"sounda passageopen, tag node11_puzzlestate +1, fade in tomb_open, update");
        solveEnabled = false;
    } else if (EqualsNoCase(word1, u"button")) {
        PressButton(ReadScriptNumber(word2));
    }
}

void TombScreen::PressButton(int button) {
    const TombPress press = sequence_.Press(button);
    const bool right = press.kind == TombPressKind::Right || press.kind == TombPressKind::Last;
    PlayPuzzleSound(right ? u"sounds\\fade.wav" : u"sounds\\miss.wav");
    // The pressed button's picture fades in even after a wrong press; the wrong cases below then
    // queue its fade out.
    RunPuzzleScript(FormatWide(u"fade in button%d.jpg", {button}));
    switch (press.kind) {
        case TombPressKind::Right:
            break;
        case TombPressKind::Last:
            RunPuzzleScript(u"action solve");
            break;
        case TombPressKind::WrongFirst:
            RunPuzzleScript(FormatWide(u"storybox tomb_first, fade out button%d.jpg", {button}));
            break;
        case TombPressKind::WrongLater:
            RunPuzzleScript(FormatWide(u"storybox tomb_buttons, fadea out button%d.jpg", {button}));
            // With 1, 2 and 3 lit, a press on 5 queues the fade out of 5 first, then of 3, 2 and
            // 1.
            for (int lit = press.lit; lit >= 1; --lit)
                RunPuzzleScript(FormatWide(u"fadea out button%d.jpg", {lit}));
            break;
    }
}

void TombScreen::Draw() {
    if (SidebarPanel() == 0 && solveEnabled) DrawPuzzleTexts(EngineText::tomb1, EngineText::tomb2);
    ScreenBase::Draw();
}

void TombScreen::AddStateJson(nlohmann::json& screen) const {
    screen.update(nlohmann::json{{"nextButton", sequence_.NextButton()}});
}
