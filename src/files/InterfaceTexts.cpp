/*
 * Reads the interface table into records and searches them in file order, ignoring ASCII case.
 * InterfaceTexts searches the records it holds, while the window title and error box functions
 * read the table anew on each call.
 */
#include "files/InterfaceTexts.h"

#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "files/TextFile.h"
#include "files/TextTable.h"

std::vector<InterfaceTextRecord> ReadInterfaceTextRecords() {
    std::vector<InterfaceTextRecord> records;
    for (const TableRow& row : ReadWholeTable(kInterfaceTextPath, kShortLineCapacity)) {
        InterfaceTextRecord& record = records.emplace_back();
        record.key = row.key;
        // A row without values is kept with an empty text, so a lookup of its key succeeds with
        // that empty text and not the fallback.
        if (!row.values.empty()) record.text = row.values.front();
    }
    return records;
}

bool InterfaceTexts::GetInterfaceText(WStringView key, FixedWString<256>& destination) const {
    destination = kInterfaceTextNotFound;
    for (const InterfaceTextRecord& record : records_) {
        if (EqualsNoCase(record.key, key)) {
            destination = record.text;
            return true;
        }
    }
    return false;
}

FixedWString<256> ReadWindowTitle() {
    for (const InterfaceTextRecord& record : ReadInterfaceTextRecords())
        if (EqualsNoCase(record.key, EngineText::title)) return record.text;
    return {};
}

ErrorBoxTexts ReadErrorBoxTexts(WStringView captionKey, WStringView textKey) {
    ErrorBoxTexts texts;
    for (const InterfaceTextRecord& record : ReadInterfaceTextRecords()) {
        // The scan runs to the end so that later rows overwrite earlier ones. The tests are
        // independent: one key passed for both fills both.
        if (EqualsNoCase(record.key, textKey)) texts.text = record.text;
        if (EqualsNoCase(record.key, captionKey)) texts.caption = record.text;
    }
    return texts;
}
