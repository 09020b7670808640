/*
 * Turns the key of an item or document into what the interface shows: a title from a text table
 * and picture paths built from the key.
 */
#include "ui/InventoryEntry.h"

#include "files/TextFile.h"
#include "files/TextTable.h"
#include "platform/WideFormat.h"

FixedWString<InventoryEntry::kTitleUnits> LookUpEntryTitle(WStringView tablePath,
                                                           WStringView name) {
    const auto row = LookUpTableRow(tablePath, name, kLongLineCapacity);
    // A row without values counts as no row, so front() below has a value to read.
    if (!row || row->values.empty()) return name;
    return WStringView(row->values.front());
}

WString InventoryPicturePath(WStringView name) {
    return FormatWide(u"inventory\\%s_48.png", {name});
}

WString BoxPicturePath(WStringView name) {
    return FormatWide(u"inventory\\%s.png", {name});
}
