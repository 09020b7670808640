#pragma once
// The five pedestals of the figurines puzzle and what stands on them: figurine 0 to 4 (the
// inventory items "figurine1" to "figurine5") or nothing. Solved when pedestal i holds figurine
// i for every i. The pedestals are kept in the tags "node9_index0" to "node9_index4".
#include <array>
#include <cstdint>

#include "platform/Text.h"

class GameState;

class FigurinePedestals {
public:
    static constexpr int kCount = 5;
    static constexpr std::int16_t kEmpty = -1;
    static constexpr int kTop = 66;  // also where a knight's top edge goes

    // The pedestal whose hit rectangle holds the point, tested from 0 to 4; -1 for none.
    static int PedestalAt(int x, int y);
    // Where a knight standing on the pedestal has its left edge.
    static int KnightLeft(int pedestal);
    // 0 to 4 for the items "figurine1" to "figurine5" (ASCII case ignored); -1 for any other.
    static int FigurineOfItem(WStringView item);

    // Missing tags, and values that name no figurine, are empty pedestals.
    void ReadTags(const GameState& state);
    // An empty pedestal removes its tag.
    void WriteTags(GameState& state) const;

    std::int16_t At(int pedestal) const { return pedestals_[pedestal]; }
    // The pedestal takes the figurine (or kEmpty); returns what it held before.
    std::int16_t Place(int pedestal, std::int16_t figurine);
    // Every pedestal holds its own figurine.
    void SolveAll();
    bool IsSolved() const;

private:
    std::array<std::int16_t, kCount> pedestals_{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
};
