/*
 * Keeps which figurine stands on which pedestal, with kEmpty for none; pedestal i is right when it
 * holds figurine i. ReadTags loads the arrangement from the game's tags, and changes made by Place
 * or SolveAll need a WriteTags to reach them.
 */
#include "puzzles/FigurinePedestals.h"

#include "platform/NameMatch.h"
#include "platform/WideFormat.h"
#include "script/GameState.h"

namespace {

constexpr std::array<int, FigurinePedestals::kCount> kCentreX{334, 409, 484, 559, 634};
constexpr int kHalfWidth = 50;
constexpr int kBottom = 186;

WString PedestalTag(int pedestal) {
    return FormatWide(u"node9_index%d", {pedestal});
}

}  // namespace

int FigurinePedestals::PedestalAt(int x, int y) {
    if (y < kTop || y >= kBottom) return -1;
    // Centres are 75 apart but each range is 100 wide, so neighbours overlap and the lower index
    // wins: x 370 fits both 284 to 383 and 359 to 458, giving 0.
    for (int i = 0; i < kCount; ++i)
        if (x >= kCentreX[i] - kHalfWidth && x < kCentreX[i] + kHalfWidth) return i;
    return -1;
}

int FigurinePedestals::KnightLeft(int pedestal) {
    return kCentreX[pedestal] - kHalfWidth;
}

int FigurinePedestals::FigurineOfItem(WStringView item) {
    // Item names count from 1 and indices from 0, so "figurine1" gives 0.
    for (int i = 0; i < kCount; ++i)
        if (EqualsNoCase(item, FormatWide(u"figurine%d", {i + 1}))) return i;
    return -1;
}

void FigurinePedestals::ReadTags(const GameState& state) {
    for (int i = 0; i < kCount; ++i) {
        const std::int16_t value = state.getTag(PedestalTag(i));
        // A value outside 0 to 4 is read as an empty pedestal.
        pedestals_[i] = value >= 0 && value < kCount ? value : kEmpty;
    }
}

void FigurinePedestals::WriteTags(GameState& state) const {
    for (int i = 0; i < kCount; ++i) {
        if (pedestals_[i] == kEmpty)
            state.removeTag(PedestalTag(i));
        else
            state.setTag(PedestalTag(i), pedestals_[i]);
    }
}

std::int16_t FigurinePedestals::Place(int pedestal, std::int16_t figurine) {
    // The old figurine goes back to the caller, as nothing here keeps it.
    const std::int16_t old = pedestals_[pedestal];
    pedestals_[pedestal] = figurine;
    return old;
}

void FigurinePedestals::SolveAll() {
    for (int i = 0; i < kCount; ++i) pedestals_[i] = static_cast<std::int16_t>(i);
}

bool FigurinePedestals::IsSolved() const {
    for (int i = 0; i < kCount; ++i)
        if (pedestals_[i] != i) return false;
    return true;
}
