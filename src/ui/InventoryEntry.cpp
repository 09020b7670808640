#include "ui/InventoryEntry.h"

#include "files/TextFile.h"
#include "files/TextTable.h"

FixedWString<InventoryEntry::kTitleUnits> LookUpEntryTitle(WStringView tablePath,
                                                           WStringView name) {
    const auto row = LookUpTableRow(tablePath, name, kLongLineCapacity);
    if (!row || row->values.empty()) return name;
    return WStringView(row->values.front());
}
