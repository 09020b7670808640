#pragma once
// The sidebar at the left edge of the view: the player's inventory and documents, the item held
// in the hand, the buttons (menu, documents, items, list, skip) and their panels, the hint
// controls and the found gems. Its picture belongs to the scene; this class draws everything on
// top of it, for every screen that calls it. In an inventory scene (the current screen's kind)
// the player takes an item into the hand, uses it on the scene or combines it with another one;
// elsewhere the items are shown dimmed and cannot be taken.
//
// One instance lives for the whole run, reached through g_sidebar.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"
#include "render/GuiText.h"
#include "scene/Object2D.h"
#include "ui/CombineTable.h"
#include "ui/GemFlight.h"
#include "ui/HintControls.h"
#include "ui/InventoryEntry.h"
#include "ui/SidebarLayout.h"

class HiddenItem;

class Sidebar {
public:
    // Loads the sidebar's pictures and the game's combining table; registers itself as g_sidebar
    // while it lives.
    Sidebar();
    virtual ~Sidebar();
    Sidebar(const Sidebar&) = delete;
    Sidebar& operator=(const Sidebar&) = delete;

    // Virtual operations, in the engine's order (the destructor is the first).
    // The hovered button and the gem flight; nothing moves while a box is up, a fade runs or the
    // screen is held black, or an item is in the hand.
    virtual void update(float dt);
    virtual void draw();
    // A left press that no scene object took.
    virtual void mouseDown(int x, int y);
    // A right press: the hand is emptied.
    virtual void dropItem();
    virtual void releaseDevice();
    virtual void restoreDevice();

    // Inventory and documents. Adding a name already listed does nothing.
    void addItem(WStringView name);
    void addDocument(WStringView name);
    // "this" is the item in hand (the text "this" itself while the hand is empty). The tag
    // "item_<name>" goes, the first item of the name leaves the inventory, the hand is emptied.
    void useItem(WStringView name);
    void clearItems();
    // Both lists again from the tags: the documents "doc1_..." first, then "doc2_..." up to
    // "doc11_...", then the items "item_...", each in tag order.
    void rebuildFromTags();
    // The hand takes the first item of the name, if there is one.
    void takeItem(WStringView name);
    void emptyHand();
    // The held item's name; nothing while the hand is empty.
    std::optional<WStringView> itemInHand() const;

    // Hints: the hidden-object level asks for one on an item at the vertical centre of its list
    // line (after reading the item's hint level).
    void RequestHint(HiddenItem& item, int centreY) { hints_.request(item, centreY); }
    void CloseHintPrompt() { hints_.closePrompt(); }
    void CloseHintHighlight() { hints_.closeHighlight(); }
    bool IsOverHintControls(int x, int y) const { return hints_.isOverControls(x, y); }
    // Gem 1 to 8 starts its flight; false for any other number (nothing flies and no notice
    // will come).
    bool StartGemEffect(int gem) { return gems_.start(gem); }

    // 0 list, 1 documents, 2 items; screens choose it when they start, and it is kept otherwise.
    std::int16_t panel = kListPanel;

    const std::vector<std::unique_ptr<InventoryEntry>>& items() const { return items_; }
    const std::vector<std::unique_ptr<InventoryEntry>>& documents() const { return documents_; }
    const InventoryEntry* hand() const { return hand_; }
    int hoveredButton() const { return hovered_; }
    const HintControls& hints() const { return hints_; }
    const GemFlight& gems() const { return gems_; }
    const CombineTable& combineTable() const { return combineTable_; }

private:
    bool CanUpdate() const;
    SidebarButtonState ButtonState() const;
    void PressButton(int button);
    void ClickDocuments(int x, int y);
    void ClickItems(int x, int y);
    void Combine(const InventoryEntry& clicked);
    void DrawButtons();
    void DrawDocumentsPanel();
    void DrawItemsPanel();
    void DrawListPanel();
    void DrawHand();
    // Each document row from the top: its title rectangle (the panel's width, the title's
    // height in the row font) and the title's width; stops when the visitor returns true.
    using DocumentRowVisit =
        std::function<bool(const InventoryEntry& document, const TextRect& row, int titleWidth)>;
    void ForEachDocumentRow(const DocumentRowVisit& visit) const;
    // Every picture the sidebar owns (device release and restore).
    template <class Visit>
    void ForEachPicture(Visit visit);

    std::array<std::unique_ptr<Object2D>, kSidebarButtonCount> hoverPictures_;
    std::unique_ptr<Object2D> skipPicture_;
    int hovered_ = kNoButton;
    std::vector<std::unique_ptr<InventoryEntry>> documents_;
    std::vector<std::unique_ptr<InventoryEntry>> items_;
    InventoryEntry* hand_ = nullptr;  // one of items_
    HintControls hints_;
    GemFlight gems_;
    CombineTable combineTable_;
    ScopedGlobal<Sidebar> global_{g_sidebar, this};  // last: the pointer goes first
};
