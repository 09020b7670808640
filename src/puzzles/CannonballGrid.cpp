/*
 * Holds the grid as two parallel arrays, one for what the player sees of a cell and one for what
 * it hides, both indexed row by row. SetNode picks the size and starts a new game; the first press
 * should call LayOut with its cell before Uncover, so that the cannonballs avoid it. Uncover
 * floods outwards from empty cells, and CheckWin then reads the states. All neighbour work goes
 * through one helper that stops at the grid's edges.
 */
#include "puzzles/CannonballGrid.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/ViewSize.h"

namespace {

// The side squared may not exceed kMaxCells, which 16 * 16 = 256 just reaches, and there must be
// fewer balls than cells, or LayOut would never find its last place.
struct GridSize {
    int side;
    int balls;
};

// Nodes 1 to 6; 5 and 6 share the largest grid.
constexpr GridSize kSizes[] = {{9, 10}, {10, 15}, {12, 22}, {14, 30}, {16, 40}, {16, 40}};

}  // namespace

void CannonballGrid::SetNode(int node) {
    const GridSize& size = kSizes[std::clamp(node, 1, 6) - 1];
    width_ = height_ = size.side;
    ballCount_ = size.balls;
    NewGame();
}

void CannonballGrid::NewGame() {
    cellState_.fill(kCellNotLaidOut);
    cellContent_.fill(-1);
}

// The last column has no gap after it, hence the - 2. For side 9 the grid is 304 wide and starts
// at (650 - 304) / 2 + 150 = 323; cell 10 is in column 1, at 357.
int CannonballGrid::CellLeft(int cell) const {
    return (650 - (kCellPitch * width_ - 2)) / 2 + 150 + (cell % width_) * kCellPitch;
}

int CannonballGrid::CellTop(int cell) const {
    return (kViewHeight - (kCellPitch * height_ - 2)) / 2 + (cell / width_) * kCellPitch;
}

int CannonballGrid::CellAt(int x, int y) const {
    const int left = CellLeft(0), top = CellTop(0);
    // Division rounds towards zero, so without this test a point just left of or above the grid
    // would fall into column or row 0.
    if (x < left || y < top) return -1;
    const int column = (x - left) / kCellPitch, row = (y - top) / kCellPitch;
    if (column >= width_ || row >= height_) return -1;
    // The last 2 pixels of each pitch are the gap between stones and hit nothing.
    if ((x - left) % kCellPitch >= kCellSize || (y - top) % kCellPitch >= kCellSize) return -1;
    return row * width_ + column;
}

template <class Visit>
void CannonballGrid::ForEachNeighbour(int cell, Visit visit) const {
    const int row = cell / width_, column = cell % width_;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, height_ - 1); ++r) {
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, width_ - 1); ++c) {
            if (r != row || c != column) visit(r * width_ + c);
        }
    }
}

void CannonballGrid::LayOut(int firstCell) {
    const int cells = cellCount();
    std::fill_n(cellState_.begin(), cells, kCellCovered);
    std::fill_n(cellContent_.begin(), cells, -1);
    for (int placed = 0; placed < ballCount_; ++placed) {
        int cell;
        do {
            cell = RandomInt() % cells;
        } while (cellContent_[cell] == kCannonball || cell == firstCell);
        cellContent_[cell] = kCannonball;
    }
    CountNeighbours();
}

// A count is at most 8, so it never equals kCannonball, which is 9.
void CannonballGrid::CountNeighbours() {
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (cellContent_[cell] == kCannonball) continue;
        std::int16_t count = 0;
        ForEachNeighbour(cell, [&](int n) { count += cellContent_[n] == kCannonball; });
        cellContent_[cell] = count;
    }
}

Uncovered CannonballGrid::Uncover(int cell) {
    cellState_[cell] = kCellUncovered;
    if (cellContent_[cell] == kCannonball) {
        for (int i = 0; i < cellCount(); ++i) {
            // Flagged cannonballs are shown too.
            if (cellContent_[i] == kCannonball) cellState_[i] = kCellUncovered;
        }
        return Uncovered::Cannonball;
    }
    if (cellContent_[cell] != 0) return Uncovered::Number;
    OpenEmptyAreas();
    return Uncovered::Empty;
}

// Every uncovered empty cell uncovers its covered neighbours that carry no flag, until nothing
// more opens: the same cells as passes over the whole grid would open, in one sweep.
void CannonballGrid::OpenEmptyAreas() {
    int count = 0;
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (cellState_[cell] == kCellUncovered && cellContent_[cell] == 0) {
            pending_[count++] = static_cast<std::int16_t>(cell);
        }
    }
    while (count > 0) {
        const int cell = pending_[--count];
        ForEachNeighbour(cell, [&](int n) {
            if (cellState_[n] != kCellCovered) return;
            // The cell is marked before it is queued, so it enters the list at most once and
            // pending_ cannot overflow.
            cellState_[n] = kCellUncovered;
            if (cellContent_[n] == 0) pending_[count++] = static_cast<std::int16_t>(n);
        });
    }
}

// Needs a laid-out grid, since cells not laid out do not count as covered. The first loop finishes
// before any flag is set, so a false result changes nothing.
bool CannonballGrid::CheckWin() {
    for (int cell = 0; cell < cellCount(); ++cell) {
        const bool covered = cellState_[cell] == kCellCovered || cellState_[cell] == kCellFlagged;
        if (covered && cellContent_[cell] != kCannonball) return false;
    }
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (cellState_[cell] == kCellCovered) cellState_[cell] = kCellFlagged;
    }
    return true;
}

bool CannonballGrid::ToggleFlag(int cell) {
    if (cellState_[cell] == kCellCovered) {
        cellState_[cell] = kCellFlagged;
    } else if (cellState_[cell] == kCellFlagged) {
        cellState_[cell] = kCellCovered;
    } else {
        return false;
    }
    return true;
}
