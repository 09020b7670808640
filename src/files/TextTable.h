#pragma once
// Text tables: UTF-16 text files of tab-separated rows, the key first, then value and override
// column pairs (value 1 in column 2 with its override in column 3, value 2 in columns 4 and 5,
// ...). An override replaces its value when it is longer than one character and not "0"; values
// and overrides are unquoted. The first line is a header row.
#include <cstddef>
#include <optional>
#include <vector>

#include "files/MemoryFile.h"
#include "platform/Text.h"

struct TableRow {
    WString key;
    std::vector<WString> values;  // every value column of the row, overrides applied
};

// True when an override column's text replaces its value.
bool OverrideApplies(WStringView overrideColumn);
// The key and values of one row (a row without any column has an empty key).
TableRow ParseTableRow(WStringView line);

// A whole table: the header is skipped and the table ends at the first line of 4 characters or
// fewer (a blank line ends it); later rows are not read. Empty when the file is not found.
std::vector<TableRow> ReadWholeTable(MemoryFile& file, std::size_t lineCapacity);
std::vector<TableRow> ReadWholeTable(WStringView path, std::size_t lineCapacity);

// The first row whose key equals `key` (ASCII case ignored). Every line is examined, whatever
// its length, the header included.
std::optional<TableRow> LookUpTableRow(MemoryFile& file, WStringView key, std::size_t lineCapacity);
std::optional<TableRow> LookUpTableRow(WStringView path, WStringView key, std::size_t lineCapacity);
