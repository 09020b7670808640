/*
 * Reads a text file line by line into one buffer, splits each line into fields and hands them to
 * the sink before the next line is read. The path version opens the file and leaves the rest to
 * the in-memory version.
 */
#include "screens/TextRows.h"

#include <algorithm>
#include <array>

#include "files/TextFile.h"
#include "files/TextHelpers.h"
#include "files/Tokenizer.h"

namespace {

constexpr std::size_t kRowCapacity = 256;
constexpr std::size_t kMaxFields = 8;
constexpr std::size_t kShortestRow = 5;

}  // namespace

void ReadTextRows(MemoryFile& file, RowHeader header, WStringView separators, const RowSink& sink) {
    char16_t buffer[kRowCapacity];
    if (header == kSkipFirstRow && !ReadTextLine(buffer, kRowCapacity, file)) return;
    while (const char16_t* line = ReadTextLine(buffer, kRowCapacity, file)) {
        const WStringView row(line);
        // A short or blank line ends the reading rather than being skipped; rows after it are
        // never seen.
        if (row.size() < kShortestRow) break;
        std::array<WStringView, kMaxFields> fields;
        std::size_t count = 0;
        TokenCursor cursor(row);
        while (count < kMaxFields) {
            const auto field = NextToken(cursor, separators);
            if (!field) break;
            // The fields point into the line buffer, which the next row overwrites, so a sink must
            // copy what it keeps.
            fields[count++] = *field;
        }
        sink(std::span<const WStringView>(fields.data(), count));
    }
}

bool ReadTextRows(WStringView path, RowHeader header, WStringView separators, const RowSink& sink) {
    const auto file = OpenTextFile(path);
    if (!file) return false;
    ReadTextRows(*file, header, separators, sink);
    return true;
}

std::int16_t ShortFromText(WStringView field) {
    // Clamped before the cast, as converting an out-of-range double is undefined: 40000 becomes
    // 32767, and 12.9 becomes 12.
    return std::int16_t(std::clamp(TextToFloat(field), -32768.0, 32767.0));
}
