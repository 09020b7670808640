#pragma once
// The twenty pieces of the torn letter: scattered in random order over two columns beside a
// board of four columns and five rows, each snapping into its own place when dropped near it
// and fixed there from then on.
#include <array>
#include <cstdint>

#include "puzzles/PixelPoint.h"

class LetterPieces {
public:
    static constexpr int kCount = 20;
    static constexpr int kSnapDistance = 50;  // pixels; a drop closer than this snaps

    // The centre of place p: column p modulo 4, row p / 4.
    static PixelPoint PlaceCentre(int place);
    // Where the i-th piece of the scatter order has its centre: two columns of ten.
    static PixelPoint ScatterCentre(int index);

    // A new random order, drawn with the engine's generator; nothing placed.
    void Scatter();
    // The piece of the letter (also the number of its place) at position i of the order.
    std::int16_t PieceNumber(int index) const { return pieceNumber_[index]; }
    bool IsPlaced(int index) const { return placed_[index]; }
    // The piece at position i is dropped with its centre at the point: true (and placed) when
    // that is closer to its own place than the snap distance.
    bool Drop(int index, PixelPoint centre);
    bool AllPlaced() const;

private:
    std::array<std::int16_t, kCount> pieceNumber_{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                  10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    std::array<bool, kCount> placed_{};
};
