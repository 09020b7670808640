/*
 * Turns the sidebar's present state into JSON through its const accessors, without changing it.
 * Names are converted from UTF-16 to UTF-8 and keep their list order. An empty hand, no hinted
 * item and no flying gem become null, so their keys stay present whenever there is a sidebar.
 */
#include "ui/SidebarStateJson.h"

#include "scene/HiddenItem.h"
#include "script/GameState.h"
#include "ui/Sidebar.h"

namespace {

nlohmann::json Names(const std::vector<std::unique_ptr<InventoryEntry>>& entries) {
    // Starting from array() makes an empty list come out as [] instead of null.
    nlohmann::json names = nlohmann::json::array();
    for (const auto& entry : entries) names.push_back(Utf16ToUtf8(entry->name));
    return names;
}

nlohmann::json HintsJson(const HintControls& hints) {
    const HiddenItem* item = hints.hintedItem();
    // The count is -1 when there is no game state to ask.
    return {
        {"count", g_gameState ? g_gameState->getTag(u"hint_count") : -1},
        {"promptY", hints.promptY()},
        {"highlight", hints.highlight()},
        {"hintedItem", item ? nlohmann::json(Utf16ToUtf8(item->name)) : nlohmann::json(nullptr)},
    };
}

// Gems by their numbers, 1 to 8.
nlohmann::json GemJson(const GemFlight& gems) {
    // The index counts from 0 and is negative when no gem flies, so index 0 is written as gem 1.
    const int flying = gems.flyingGem();
    return {
        {"flying", flying < 0 ? nlohmann::json(nullptr) : nlohmann::json(flying + 1)},
        {"progress", gems.progress()},
    };
}

nlohmann::json GemsShown(const GemFlight& gems) {
    nlohmann::json shown = nlohmann::json::array();
    for (int i = 0; i < kGemCount; ++i)
        if (gems.isShown(i)) shown.push_back(i + 1);
    return shown;
}

}  // namespace

nlohmann::json SidebarStateJson() {
    // The doubled braces make an object with one key, not a two-element array.
    if (!g_sidebar) return {{"sidebar", nullptr}};
    const Sidebar& sidebar = *g_sidebar;
    const InventoryEntry* hand = sidebar.hand();
    return {{"sidebar",
             {
                 {"panel", sidebar.panel},
                 {"items", Names(sidebar.items())},
                 {"documents", Names(sidebar.documents())},
                 {"hand", hand ? nlohmann::json(Utf16ToUtf8(hand->name)) : nlohmann::json(nullptr)},
                 {"hints", HintsJson(sidebar.hints())},
                 {"gem", GemJson(sidebar.gems())},
                 {"gems", GemsShown(sidebar.gems())},
             }}};
}
