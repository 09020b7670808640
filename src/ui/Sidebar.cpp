/*
 * Holds the player's items and documents as lists that can be rebuilt from the game state's tags,
 * and runs the hover and gem updates. Entries are looked up by name without regard to case, and a
 * name already listed is not added again. The hand is a bare pointer into the item list, so code
 * that removes items empties it first. A held item, an active box or a running fade stops the
 * per-frame update.
 */
#include "ui/Sidebar.h"

#include <algorithm>

#include "files/NoCase.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "ui/Box.h"
#include "ui/BoxManager.h"
#include "ui/InterfaceSounds.h"

namespace {

using EntryList = std::vector<std::unique_ptr<InventoryEntry>>;

// The lists own their entries by pointer, so the result stays good while a list grows and dies
// when that entry is erased.
InventoryEntry* FindEntry(const EntryList& list, WStringView name) {
    for (const auto& entry : list)
        if (EqualsNoCase(entry->name, name)) return entry.get();
    return nullptr;
}

constexpr int kLastDocumentNumber = 11;

}  // namespace

Sidebar::Sidebar() : combineTable_(CombineTable::ForGame()) {
    for (int i = 0; i < kSidebarButtonCount; ++i)
        hoverPictures_[std::size_t(i)] = LoadBoxPicture(kSidebarHoverPictures[std::size_t(i)]);
    skipPicture_ = LoadBoxPicture(kSkipPicture);
}

Sidebar::~Sidebar() = default;

bool Sidebar::CanUpdate() const {
    if (g_boxManager && g_boxManager->isActive()) return false;
    if (g_guiServices && g_guiServices->fade.Active()) return false;
    return hand_ == nullptr;
}

void Sidebar::update(float dt) {
    // While blocked, hovered_ keeps its last value and the gem flight stands still, so the event
    // queue hears nothing of the gem until updates resume.
    if (!CanUpdate()) return;
    const int button = SidebarButtonAt(int(g_app.mouseX), int(g_app.mouseY), ButtonState());
    if (button != hovered_) {
        hovered_ = button;
        if (button != kNoButton) playHoverSound();
    }
    if (gems_.update(dt) && g_eventQueue) g_eventQueue->commandDone(u"gem");
}

SidebarButtonState Sidebar::ButtonState() const {
    SidebarButtonState state;
    state.panel = panel;
    state.solveEnabled = g_currentScreen && g_currentScreen->solveEnabled;
    state.highlightShown = hints_.highlight() != HintControls::kNoHighlight;
    return state;
}

void Sidebar::addItem(WStringView name) {
    if (FindEntry(items_, name)) return;
    auto entry = std::make_unique<InventoryEntry>();
    entry->name = name;
    entry->title = LookUpEntryTitle(kItemTitlesPath, entry->name);
    entry->picture = LoadBoxPicture(InventoryPicturePath(entry->name));
    // Where modulated blending is slow, the dimmed items draw from a copy of their own.
    if (g_renderDevice && g_renderDevice->PrefersBakedColours())
        entry->dimmedPicture =
            LoadBoxPicture(InventoryPicturePath(entry->name), kDimmedItemOpacity);
    items_.push_back(std::move(entry));
}

void Sidebar::addDocument(WStringView name) {
    if (FindEntry(documents_, name)) return;
    auto entry = std::make_unique<InventoryEntry>();
    entry->name = name;
    entry->title = LookUpEntryTitle(kDocumentTitlesPath, entry->name);
    documents_.push_back(std::move(entry));
}

void Sidebar::useItem(WStringView name) {
    // The name is copied because the caller's view, or the hand's, may read the text of the very
    // entry erased below.
    const FixedWString<InventoryEntry::kNameUnits> used =
        EqualsNoCase(name, u"this") && hand_ ? hand_->name.view() : name;
    hand_ = nullptr;
    // Without this the next rebuildFromTags would list the item again.
    if (g_gameState) g_gameState->removeTag(FormatWide(u"item_%s", {used}));
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& entry) {
        return EqualsNoCase(entry->name, used);
    });
    if (found != items_.end()) items_.erase(found);
}

void Sidebar::clearItems() {
    hand_ = nullptr;
    items_.clear();
}

void Sidebar::rebuildFromTags() {
    // Emptied even without a game state, which leaves both lists bare.
    clearItems();
    documents_.clear();
    if (!g_gameState) return;
    GameState::Name name;
    for (int n = 1; n <= kLastDocumentNumber; ++n) {
        // The closing underscore keeps the numbers apart: "doc1_" is not found in a tag that
        // starts "doc11_".
        const WString prefix = FormatWide(u"doc%d_", {n});
        for (int k = 0; g_gameState->findTagContaining(prefix, k, name); ++k) addDocument(name);
    }
    for (int k = 0; g_gameState->findTagContaining(u"item_", k, name); ++k) addItem(name);
}

void Sidebar::takeItem(WStringView name) {
    // With no match the hand keeps what it held.
    if (InventoryEntry* entry = FindEntry(items_, name)) hand_ = entry;
}

void Sidebar::emptyHand() {
    hand_ = nullptr;
}

void Sidebar::dropItem() {
    emptyHand();
}

std::optional<WStringView> Sidebar::itemInHand() const {
    if (!hand_) return std::nullopt;
    return hand_->name.view();
}

// Documents are left out because addDocument loads no picture for them; an item's dimmed copy may
// be null and is then skipped.
template <class Visit>
void Sidebar::ForEachPicture(Visit visit) {
    for (auto& picture : hoverPictures_)
        if (picture) visit(*picture);
    if (skipPicture_) visit(*skipPicture_);
    for (auto& item : items_)
        for (Object2D* picture : {item->picture.get(), item->dimmedPicture.get()})
            if (picture) visit(*picture);
    hints_.forEachPicture(visit);
    gems_.forEachPicture(visit);
}

void Sidebar::releaseDevice() {
    ForEachPicture([](Object2D& picture) { picture.ReleaseDeviceObjects(); });
}

void Sidebar::restoreDevice() {
    ForEachPicture([](Object2D& picture) { picture.RestoreDeviceObjects(); });
}
