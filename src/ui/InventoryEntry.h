#pragma once
// One item of the inventory or one document of the sidebar's lists: the name is the key the
// tags and scripts use, the title what the player reads.
#include <memory>

#include "platform/Text.h"
#include "scene/Object2D.h"

struct InventoryEntry {
    static constexpr std::size_t kNameUnits = 32;  // 31 characters and the terminator
    static constexpr std::size_t kTitleUnits = 320;

    FixedWString<kNameUnits> name;
    FixedWString<kTitleUnits> title;
    std::unique_ptr<Object2D> picture;  // items only: "inventory\<name>_48.png"
    // The same picture with its pixels dimmed, as the sidebar shows items outside the inventory
    // scenes every frame: a plain blend instead of a modulated one, several times cheaper on a
    // device that prefers colours baked (none on the others).
    std::unique_ptr<Object2D> dimmedPicture;
};

inline constexpr WStringView kItemTitlesPath = u"text\\items.txt";
inline constexpr WStringView kDocumentTitlesPath = u"text\\docs.txt";

// The title of the first row of the table whose key is the name (its second column, replaced by
// the third when that is filled in); the name itself when the table has no such row, so that an
// entry never shows blank.
FixedWString<InventoryEntry::kTitleUnits> LookUpEntryTitle(WStringView tablePath, WStringView name);

// The pictures of an item or document: the inventory's small one ("inventory\<name>_48.png")
// and the one its clue box or letter box shows ("inventory\<name>.png").
WString InventoryPicturePath(WStringView name);
WString BoxPicturePath(WStringView name);
