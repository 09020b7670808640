// A left press that reached the sidebar: a button's action, or the panel's (open a document;
// take, drop or combine items), then the hint controls.
#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "ui/BoxManager.h"
#include "ui/InterfaceSounds.h"
#include "ui/Sidebar.h"

namespace {

constexpr int kLetterBox = 15;
constexpr WStringView kNoCombineTutorial = EngineText::tutorial_nocombine;

bool InventoryScene() {
    return g_currentScreen && g_currentScreen->kind == Screen::kInventoryScene;
}

// Without an event queue the script is dropped.
void Queue(WStringView script) {
    if (g_eventQueue) g_eventQueue->enqueueScript(script, nullptr);
}

}  // namespace

// While an item is in the hand the buttons do not react: a press on one goes to the open panel
// instead. A button press and a panel click exclude each other, so the press that opens the items
// panel cannot also take an item from it. The hint controls get the press in both cases, after any
// panel change.
void Sidebar::mouseDown(int x, int y) {
    const int button = SidebarButtonAt(x, y, ButtonState());
    if (button == kNoButton || hand_) {
        if (panel == kDocumentsPanel) ClickDocuments(x, y);
        if (panel == kItemsPanel) ClickItems(x, y);
    } else {
        playClickSound();
        PressButton(button);
    }
    hints_.mouseDown(x, y);
}

void Sidebar::PressButton(int button) {
    switch (button) {
        case kMenuButton:
            Queue(u"buttonbox 6");
            hints_.closePrompt();
            break;
        case kDocumentsButton:
            panel = kDocumentsPanel;
            hints_.closePrompt();
            break;
        case kItemsButton:
            panel = kItemsPanel;
            hints_.closePrompt();
            break;
        // Unlike the menu, documents and items buttons, this one leaves an open hint prompt up.
        case kListButton:
            panel = kListPanel;
            break;
        case kSkipButton:
            Queue(u"action solve");
            break;
        default:
            break;
    }
}

void Sidebar::ClickDocuments(int x, int y) {
    if (!g_guiServices) return;
    ForEachDocumentRow([x, y](const InventoryEntry& document, const TextRect& row, int width) {
        // The click must fall on the title itself, not just on its row: a title 101 wide gives an
        // inset of (131 - 101) / 2 = 15, so the hit area runs from x 40 to 141.
        const int inset = (kPanelWidth - width) / 2;
        const HitRect hit = {row.left + inset, row.top, row.right - inset, row.bottom};
        if (!hit.Contains(x, y)) return false;
        if (g_boxManager) g_boxManager->openBox(kLetterBox, document.name);
        return true;
    });
}

void Sidebar::ClickItems(int x, int y) {
    if (!InventoryScene()) return;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!ItemHitArea(int(i)).Contains(x, y)) continue;
        InventoryEntry* item = items_[i].get();
        if (!hand_)
            hand_ = item;
        else if (hand_ == item)
            hand_ = nullptr;
        else
            Combine(*item);
        return;
    }
    if (!hand_) return;
    // No item was hit. Left of 185 the held item goes back; from there on it stays in the hand and
    // just a sound plays.
    if (x < kSidebarWidth) {
        hand_ = nullptr;
        return;
    }
    const bool chess = g_currentScene && ContainsNoCase(g_currentScene->name, u"green_puzzle");
    playInterfaceSound(chess ? u"sounds\\chess.wav" : u"sounds\\miss.wav");
}

void Sidebar::Combine(const InventoryEntry& clicked) {
    const Combination* row = combineTable_.find(hand_->name, clicked.name);
    if (!row) {
        playInterfaceSound(u"sounds\\miss.wav");
        // The tutorial box is queued while the tag reads -1; setting the tag to 0 keeps later
        // failed combinations from queueing it again.
        if (g_gameState && g_gameState->getTag(kNoCombineTutorial) == -1) {
            g_gameState->setTag(kNoCombineTutorial, 0);
            Queue(FormatWide(u"buttonbox 11 %s", {kNoCombineTutorial}));
        }
        return;
    }
    // Without a condition the script is queued and the hand keeps its item. With one, the hand is
    // emptied before the condition is evaluated, whichever script follows.
    if (row->condition.empty()) {
        Queue(row->script);
        return;
    }
    hand_ = nullptr;
    Queue(EventQueue::evaluateCondition(row->condition) ? row->script : row->otherwise);
}
