#pragma once
// Which two inventory items combine, and the event script the pair queues. The engine knows one
// game's pairs; a game replaces them with its own table "text\combine.txt", a UTF-16 text table
// whose rows after the header read
//     first <tab> second <tab> script [<tab> condition <tab> otherwise]
// A row with a condition empties the hand first, then queues `script` while the condition holds
// and `otherwise` when it does not. Rows are tried in order; the first that names both items, in
// either order and without regard to ASCII case, wins.
#include <vector>

#include "files/MemoryFile.h"
#include "platform/Text.h"

inline constexpr WStringView kCombineTablePath = u"text\\combine.txt";

struct Combination {
    FixedWString<32> first, second;  // item names, as inventory entries hold them
    WString script;
    WString condition;  // empty: `script` is queued as it stands
    WString otherwise;  // queued when the condition does not hold; may be empty
};

class CombineTable {
public:
    // The pairs the engine ships with.
    static CombineTable BuiltIn();
    // The rows of a table file: the header line is skipped and the table ends at the first line
    // of 4 characters or fewer. A row with fewer than three columns, or with an item name longer
    // than an inventory entry holds, is left out.
    static CombineTable Read(MemoryFile& file);
    // "text\combine.txt" when the game has it, else the built-in pairs.
    static CombineTable ForGame();

    // The first row that names both items (either order); null when none does.
    const Combination* find(WStringView held, WStringView clicked) const;
    const std::vector<Combination>& rows() const { return rows_; }

private:
    std::vector<Combination> rows_;
};
