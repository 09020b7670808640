// Which hidden items a level lists: chosen at random on the first visit (or for a bonus round),
// rebuilt from the level's item states on every later one, and named from the level's text file.
#include <algorithm>
#include <vector>

#include "files/NoCase.h"
#include "files/TextHelpers.h"
#include "platform/Random.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/HiddenItem.h"
#include "scene/KindTag.h"
#include "scene/Scene.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/TextRows.h"
#include "script/GameState.h"

namespace {

// The scene's hidden items in scene order, at most as many as a level chooses from.
std::vector<HiddenItem*> SceneItems() {
    std::vector<HiddenItem*> items;
    if (!g_currentScene) return items;
    const SceneObjectList& objects = *g_currentScene->objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->kind != kTagHiddenItem) continue;
        if (items.size() == std::size_t(HiddenObjectLevel::kMaxSceneItems)) break;
        items.push_back(static_cast<HiddenItem*>(objects[i]));
    }
    return items;
}

bool SameSet(const HiddenItem& a, const HiddenItem& b) {
    return a.partOfSet && b.partOfSet && EqualsNoCase(a.defaultDescription, b.defaultDescription);
}

// Null when there is no scene, no object of that name, or an object of another kind; the kind is
// tested before the cast, which is unchecked.
HiddenItem* ItemNamed(WStringView pictureName) {
    if (!g_currentScene) return nullptr;
    SceneObject* object = g_currentScene->FindByName(pictureName, 1, 0);
    return object && object->kind == kTagHiddenItem ? static_cast<HiddenItem*>(object) : nullptr;
}

// A stored item or crown name, and whether it carries the found mark "*".
struct StoredName {
    WStringView name;
    bool found;
};

// "vase*" gives the name "vase" and found; "vase" gives the same name and not found. The name is a
// view into value, so it must be used before value is read into again.
StoredName Unmarked(WStringView value) {
    const bool found = !value.empty() && value.back() == u'*';
    return {found ? value.substr(0, value.size() - 1) : value, found};
}

}  // namespace

// Bonus items count in the bonus round and the others outside it; no item counts in both.
bool HiddenObjectLevel::CountsThisRound(const HiddenItem& item) const {
    return (item.bonusRoundOnly != 0) == InBonusRound();
}

ListLine& HiddenObjectLevel::NewLine(HiddenItem& item) {
    lines.push_back(std::make_unique<ListLine>());
    AddToLine(*lines.back(), item);
    return *lines.back();
}

// A full line refuses the item, and then no state is written and the number is not used up. This
// keeps the numbers without gaps, which matters because RestoreItems and RecordFind stop reading
// at the first missing one.
void HiddenObjectLevel::AddToLine(ListLine& line, HiddenItem& item) {
    if (!line.Add(item)) return;
    if (g_gameState) {
        g_gameState->setState(FormatWide(u"%s_item%d", {levelName, int(itemStateCount)}),
                              FileNamePart(item.name));
    }
    ++itemStateCount;
}

// Works in two passes over the scene's items, with used marking by index what is no longer
// available. The first pass rules out invisible items and lists the required ones; the second
// fills up the list. New lines are appended and item states continue from itemStateCount, so
// nothing already there is cleared.
void HiddenObjectLevel::ChooseItems() {
    const std::vector<HiddenItem*> items = SceneItems();
    std::vector<bool> used(items.size(), false);
    // Starts a line with the item and, for a set, adds its unused members in scene order. When the
    // line is full the remaining members stay unused, so they can still start a line of their own.
    auto giveLine = [&](std::size_t index) {
        ListLine& line = NewLine(*items[index]);
        used[index] = true;
        if (!items[index]->partOfSet) return;
        for (std::size_t other = 0; other < items.size(); ++other) {
            if (used[other] || !SameSet(*items[index], *items[other])) continue;
            if (line.count == ListLine::kMaxItems) break;
            AddToLine(line, *items[other]);
            used[other] = true;
        }
    };

    int chosen = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->IsVisible()) {
            used[i] = true;
        } else if (items[i]->requiredItem && CountsThisRound(*items[i])) {
            // Required items are listed even when there are more of them than lineCount; otherwise
            // they use up part of it. With lineCount 12 and 3 required items, 9 random picks
            // remain.
            NewLine(*items[i]);
            used[i] = true;
            ++chosen;
        }
    }
    if (InBonusRound()) {
        // The bonus round lists every bonus item still free, whatever lineCount says.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!used[i] && items[i]->bonusRoundOnly) giveLine(i);
        }
    } else {
        auto freeNormalLeft = [&] {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!used[i] && !items[i]->bonusRoundOnly) return true;
            }
            return false;
        };
        // The picking loop below draws again until it hits a free normal item, so it ends only
        // because freeNormalLeft has found one. The same test keeps the modulo from dividing by
        // zero when the scene has no items. A whole set counts as one pick.
        while (chosen < lineCount && freeNormalLeft()) {
            std::size_t pick;
            do {
                pick = std::size_t(RandomInt()) % items.size();
            } while (used[pick] || items[pick]->bonusRoundOnly);
            giveLine(pick);
            ++chosen;
        }
    }
    RebuildLineTexts();
}

// Rebuilds what the player left: taken crowns are hidden first, then the item states are read in
// number order and sorted into lines again. Both readings stop at the first missing number.
void HiddenObjectLevel::RestoreItems() {
    if (!g_gameState) return;
    GameState::Value value;
    for (int n = 0; g_gameState->getState(FormatWide(u"%s_crown%d", {levelName, n}), &value); ++n) {
        const StoredName crown = Unmarked(value);
        if (!crown.found || !g_currentScene) continue;
        if (SceneObject* object = g_currentScene->FindByName(crown.name, 1, 0)) object->Hide();
    }
    itemStateCount = 0;
    for (int n = 0; g_gameState->getState(FormatWide(u"%s_item%d", {levelName, n}), &value); ++n) {
        ++itemStateCount;
        const StoredName stored = Unmarked(value);
        HiddenItem* item = ItemNamed(stored.name);
        // A name that does not lead to a hidden item ends the restore, and the entries after it
        // stay unread.
        if (!item) break;
        ListLine* line = nullptr;
        if (item->partOfSet) {
            for (auto& candidate : lines) {
                // Set members join the first line with their description; without one, the item
                // starts a new line.
                if (&candidate->First() != item && SameSet(candidate->First(), *item)) {
                    line = candidate.get();
                    break;
                }
            }
        }
        if (!line) {
            lines.push_back(std::make_unique<ListLine>());
            line = lines.back().get();
        }
        if (!line->Add(*item)) continue;
        if (stored.found) {
            ++line->found;
            item->Hide();
        }
    }
    for (auto& line : lines) {
        if (line->found == line->count) {
            // Lines finished on an earlier visit start at the end of their animation, so they
            // neither fade nor leave a closing gap.
            line->done = true;
            line->fade = kGoneSeconds;
        }
    }
    if (InBonusRound()) {
        // Normal and bonus items share one numbered series of states, so the normal lines are
        // dropped here. On the first entry to the bonus round this leaves no lines and new ones
        // are chosen below; itemStateCount still covers the normal items, so the bonus items are
        // written after them.
        std::erase_if(lines, [](const auto& line) { return !line->First().bonusRoundOnly; });
    }
    RebuildLineTexts();
    if (lines.empty()) {
        ChooseItems();
        ReadLineNames();
    }
}

// Matches rows to lines by the description of each line's first item, ignoring case. The names are
// cleared first, so a line without a row falls back to its description. A row needs two fields;
// the third, the plural, is optional.
void HiddenObjectLevel::ReadLineNames() {
    for (auto& line : lines) {
        line->displayName.clear();
        line->pluralName.clear();
    }
    ReadTextRows(LevelFileName(levelName), kSkipFirstRow, kLevelRowSeparators,
                 [this](std::span<const WStringView> fields) {
                     if (fields.size() < 2) return;
                     for (auto& line : lines) {
                         if (!EqualsNoCase(line->First().defaultDescription, fields[0])) continue;
                         line->displayName.assign(fields[1]);
                         if (fields.size() > 2) line->pluralName.assign(fields[2]);
                     }
                 });
    RebuildLineTexts();
}

void HiddenObjectLevel::RebuildLineTexts() {
    for (auto& line : lines) line->RebuildText();
}

WString LevelFileName(WStringView level) {
    return FormatWide(u"scenes\\%s.txt", {level});
}
