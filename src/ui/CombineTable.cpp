/*
 * Builds the list of item pairs from a text file or from code, and answers which row fits two
 * given items. Reading turns each line into columns, drops the rows that cannot be used and keeps
 * the rest in file order, which is also the order of the search. The result is a plain value;
 * nothing is shared between tables.
 */
#include "ui/CombineTable.h"

#include <optional>

#include "files/NoCase.h"
#include "files/TextFile.h"
#include "files/TextHelpers.h"
#include "files/Tokenizer.h"

namespace {

constexpr std::size_t kNameCapacity = decltype(Combination::first)::kCapacity;

// A row of the table; nothing when it cannot name two inventory items and a script.
std::optional<Combination> ParseRow(WStringView line) {
    TokenCursor cursor(line);
    WString columns[5];
    int count = 0;
    // Columns past the fifth are ignored, and those that are absent stay empty. A row of three
    // columns thus gets no condition, and its script is queued as it stands.
    while (count < 5) {
        const auto token = NextToken(cursor, kTableSeparators);
        if (!token) break;
        columns[count++] = Unquote(*token);
    }
    // The comparison refuses a name as long as the capacity itself, so the assignments below get
    // only names shorter than that.
    if (count < 3 || columns[0].size() >= kNameCapacity || columns[1].size() >= kNameCapacity)
        return std::nullopt;
    Combination row;
    row.first = columns[0];
    row.second = columns[1];
    row.script = std::move(columns[2]);
    row.condition = std::move(columns[3]);
    row.otherwise = std::move(columns[4]);
    return row;
}

}  // namespace

CombineTable CombineTable::BuiltIn() {
    CombineTable table;
    const auto add = [&table](WStringView first, WStringView second, WStringView script,
                              WStringView condition = {}, WStringView otherwise = {}) {
        table.rows_.push_back(
            {first, second, WString(script), WString(condition), WString(otherwise)});
    };
    add(u"geode", u"hammer", u"use geode, use hammer, tag item_shard, sounda shard, cluebox shard");
    add(u"candlelong", u"knife",
        u"use candlelong, use knife, tag item_candlecut, sounda knife, cluebox candlecut");
    add(u"spearhead", u"file",
        u"use spearhead, use file, tag item_spark, sounda flint, cluebox spark");
    add(u"wine", u"corkscrew",
        u"use wine, use corkscrew, tag item_cork, sounda cork, cluebox cork");
    add(u"birdfeeder", u"seeds",
        u"use birdfeeder, use seeds, tag item_fullbirdfeeder, cluebox fullbirdfeeder");
    // The one built-in pair with a condition. The first literals join into a single script for
    // when `tag node6_puzzlestate 2` holds; the last argument is queued when it does not.
    add(u"inkwell", u"cork",
        u"use inkwell, use cork, sounda squeak, (!tag node6_birdcall), storybox garden_birdcall, "
        u"(1), "
        u"show flying, show birds_nest.png, hide birds_nest_bird, play flying, tag "
        u"node6_puzzlestate 3, "
        u"update, storybox garden_callworked",
        u"tag node6_puzzlestate 2", u"sounda squeak, storybox garden_birdcall, tag node6_birdcall");
    add(u"cotton", u"redwine", u"use cotton, use redwine, tag item_cottonwine, cluebox cottonwine");
    add(u"cottonwine", u"slate",
        u"use cottonwine, use slate, tag node10_puzzlestate +1, tag item_slatewine, "
        u"cluebox slatewine noadd, update");
    return table;
}

CombineTable CombineTable::Read(MemoryFile& file) {
    CombineTable table;
    if (!ReadTextLine(file, kLongLineCapacity)) return table;  // the header
    while (const auto line = ReadTextLine(file, kLongLineCapacity)) {
        // This ends the whole table, so a blank line between rows hides all that follow it,
        // whereas a row that ParseRow refuses is passed over and reading goes on.
        if (line->size() <= 4) break;
        if (auto row = ParseRow(*line)) table.rows_.push_back(std::move(*row));
    }
    return table;
}

// The file replaces the built-in pairs and is not merged with them: one that holds only a header
// gives an empty table.
CombineTable CombineTable::ForGame() {
    const auto file = OpenTextFile(kCombineTablePath);
    return file ? Read(*file) : BuiltIn();
}

// With "geode, hammer" in the table, holding the hammer and clicking the geode matches as crossed.
// The pointer leads into the table's own vector, so it is good only while the table lives and its
// rows stay unchanged.
const Combination* CombineTable::find(WStringView held, WStringView clicked) const {
    for (const Combination& row : rows_) {
        const bool straight = EqualsNoCase(row.first, held) && EqualsNoCase(row.second, clicked);
        const bool crossed = EqualsNoCase(row.first, clicked) && EqualsNoCase(row.second, held);
        if (straight || crossed) return &row;
    }
    return nullptr;
}
