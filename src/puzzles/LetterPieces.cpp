/*
 * Computes where the letter's pieces lie and belong, and records which are fixed. Scatter must
 * come before the drops of a new round, since both arrays are indexed by scatter position, not by
 * piece number.
 */
#include "puzzles/LetterPieces.h"

#include "puzzles/RandomOrder.h"

namespace {

constexpr int kColumns = 4;
constexpr int kCellSize = 114;
constexpr PixelPoint kFirstPlace{321, 73};
constexpr int kPerColumn = 10;
constexpr int kLeftColumnX = 222, kRightColumnX = 761;
constexpr int kScatterTop = 50, kScatterStep = 55;

}  // namespace

// Place 6 is column 2, row 1: centre (321 + 228, 73 + 114) = (549, 187).
PixelPoint LetterPieces::PlaceCentre(int place) {
    return {kFirstPlace.x + kCellSize * (place % kColumns),
            kFirstPlace.y + kCellSize * (place / kColumns)};
}

PixelPoint LetterPieces::ScatterCentre(int index) {
    return {index < kPerColumn ? kLeftColumnX : kRightColumnX,
            kScatterTop + kScatterStep * (index % kPerColumn)};
}

void LetterPieces::Scatter() {
    DrawRandomOrder(pieceNumber_);
    placed_ = {};
}

bool LetterPieces::Drop(int index, PixelPoint centre) {
    const PixelPoint place = PlaceCentre(pieceNumber_[index]);
    const int dx = centre.x - place.x, dy = centre.y - place.y;
    // Squared distances avoid a root. An offset of (30, 40) gives exactly 2500 and does not snap;
    // (30, 39) gives 2421 and does.
    if (dx * dx + dy * dy >= kSnapDistance * kSnapDistance) return false;
    placed_[index] = true;
    return true;
}

bool LetterPieces::AllPlaced() const {
    for (const bool placed : placed_)
        if (!placed) return false;
    return true;
}
