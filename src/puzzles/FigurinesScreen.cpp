#include "puzzles/FigurinesScreen.h"

#include "files/EngineTextKeys.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "puzzles/PuzzleInventory.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "scene/SceneObject.h"
#include "screens/ScreenServices.h"

namespace {

constexpr std::int16_t kItemsPanel = 2;

WString FigurineItem(int figurine) {
    return FormatWide(u"figurine%d", {figurine + 1});
}

// The figurine comes back from its pedestal into the hand, with the items panel showing.
void GiveBack(std::int16_t figurine) {
    if (figurine == FigurinePedestals::kEmpty) return;
    GiveItemIntoHand(FigurineItem(figurine));
    SetSidebarPanel(kItemsPanel);
}

}  // namespace

FigurinesScreen::FigurinesScreen() {
    kind = kInventoryScene;
    if (g_gameState) pedestals_.ReadTags(*g_gameState);
    FindNumberedObjects(knights_, u"knight_%d.png", 1);
    solveEnabled = !pedestals_.IsSolved();
}

FigurinesScreen::~FigurinesScreen() {
    KeepPedestals();
    RememberLocation();
}

// The profile may be saved while the scene shows: the pedestals' tags always match the inventory.
void FigurinesScreen::KeepPedestals() const {
    if (g_gameState) pedestals_.WriteTags(*g_gameState);
}

void FigurinesScreen::OnLeftDown(int x, int y) {
    const int pedestal = FigurinePedestals::PedestalAt(x, y);
    const bool onOpenPedestal = !pedestals_.IsSolved() && pedestal >= 0;
    // A copy: using the item frees the entry that holds its name.
    const FixedWString<32> item = ItemInHand();
    // A pedestal takes every press made with an item in hand: the sidebar, with its items
    // showing, would call each of them a miss, also a figurine set in its place.
    if (onOpenPedestal && !item.empty())
        idleTime = 0;
    else
        ScreenBase::OnLeftDown(x, y);
    if (!onOpenPedestal) return;
    if (!item.empty())
        PlaceFromHand(pedestal, item);
    else
        GiveBack(pedestals_.Place(pedestal, FigurinePedestals::kEmpty));
    KeepPedestals();
}

void FigurinesScreen::PlaceFromHand(int pedestal, WStringView item) {
    const int figurine = FigurinePedestals::FigurineOfItem(item);
    if (figurine < 0) {
        // Only the figurines stand on the pedestals: any other item stays in the hand.
        PlayPuzzleSound(u"sounds\\miss.wav");
        return;
    }
    const std::int16_t old = pedestals_.Place(pedestal, static_cast<std::int16_t>(figurine));
    UseItem(item);
    GiveBack(old);
    if (pedestals_.IsSolved()) Action(u"solve", {}, {});
}

void FigurinesScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (!EqualsNoCase(word1, u"solve")) return;
    PlayPuzzleSound(u"sounds\\puzzle_solved.wav");
    pedestals_.SolveAll();
    KeepPedestals();
    for (int f = 0; f < FigurinePedestals::kCount; ++f) UseItem(FigurineItem(f));
    RunPuzzleScript(u"fade in green_letter, storybox green_chimney, tag node9_solved, update");
    solveEnabled = false;
}

void FigurinesScreen::Draw() {
    for (int p = 0; p < FigurinePedestals::kCount; ++p) {
        const std::int16_t figurine = pedestals_.At(p);
        if (figurine == FigurinePedestals::kEmpty || !knights_[figurine]) continue;
        knights_[figurine]->DrawAt(static_cast<float>(FigurinePedestals::KnightLeft(p)),
                                   static_cast<float>(FigurinePedestals::kTop), 0, -1);
    }
    if (SidebarPanel() == 0 && solveEnabled)
        DrawPuzzleTexts(EngineText::figurine1, EngineText::figurine2);
    ScreenBase::Draw();
}

void FigurinesScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json pedestals = nlohmann::json::array();
    for (int p = 0; p < FigurinePedestals::kCount; ++p) pedestals.push_back(pedestals_.At(p));
    screen.update(nlohmann::json{{"pedestals", pedestals}, {"solved", pedestals_.IsSolved()}});
}
