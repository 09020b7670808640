/*
 * Reads tab-separated tables, either whole or up to the one row that is wanted. The path versions
 * open the file and pass it to the MemoryFile versions, which take lines from ReadTextLine and
 * turn them into rows with ParseTableRow. Reading starts at the file's current position, so a
 * MemoryFile that was already read from goes on from there.
 */
#include "files/TextTable.h"

#include "files/NoCase.h"
#include "files/TextFile.h"
#include "files/TextHelpers.h"
#include "files/Tokenizer.h"

bool OverrideApplies(WStringView overrideColumn) {
    return overrideColumn.size() > 1 && overrideColumn != u"0";
}

TableRow ParseTableRow(WStringView line) {
    TableRow row;
    TokenCursor cursor(line);
    const auto key = NextToken(cursor, kTableSeparators);
    if (!key) return row;
    row.key = *key;
    // Columns k, 5, 0, 7, 12 give the values 5 and 12: the 0 leaves 5 alone and 12 replaces 7.
    while (const auto value = NextToken(cursor, kTableSeparators)) {
        row.values.push_back(Unquote(*value));
        const auto overrideColumn = NextToken(cursor, kTableSeparators);
        if (!overrideColumn) break;
        // The test sees the column before unquoting, so a 5 in quotes counts as three characters
        // and replaces the value, while a bare 5 does not.
        if (OverrideApplies(*overrideColumn)) row.values.back() = Unquote(*overrideColumn);
    }
    return row;
}

std::vector<TableRow> ReadWholeTable(MemoryFile& file, std::size_t lineCapacity) {
    std::vector<TableRow> rows;
    if (!ReadTextLine(file, lineCapacity)) return rows;  // the header
    while (const auto line = ReadTextLine(file, lineCapacity)) {
        if (line->size() <= 4) break;
        rows.push_back(ParseTableRow(*line));
    }
    return rows;
}

std::vector<TableRow> ReadWholeTable(WStringView path, std::size_t lineCapacity) {
    const auto file = OpenTextFile(path);
    return file ? ReadWholeTable(*file, lineCapacity) : std::vector<TableRow>();
}

std::optional<TableRow> LookUpTableRow(MemoryFile& file, WStringView key,
                                       std::size_t lineCapacity) {
    while (const auto line = ReadTextLine(file, lineCapacity)) {
        TokenCursor cursor(*line);
        const auto first = NextToken(cursor, kTableSeparators);
        if (first && EqualsNoCase(*first, key)) return ParseTableRow(*line);
    }
    return std::nullopt;
}

std::optional<TableRow> LookUpTableRow(WStringView path, WStringView key,
                                       std::size_t lineCapacity) {
    const auto file = OpenTextFile(path);
    return file ? LookUpTableRow(*file, key, lineCapacity) : std::nullopt;
}
