#pragma once
// The rules of the cannonball grid: a square grid of stones, some hiding cannonballs. The first
// uncovered stone is never a cannonball; uncovering a stone without neighbouring cannonballs
// opens its whole empty area and the numbered border around it, but never a flagged stone. The
// game is won when every stone still covered hides a cannonball, and lost on a cannonball.
#include <array>
#include <cstdint>

enum CellState : std::int16_t {
    kCellNotLaidOut = -1,
    kCellUncovered = 0,
    kCellCovered = 1,
    kCellFlagged = 2,
};

// What uncovering a stone found.
enum class Uncovered : std::uint8_t { Cannonball, Number, Empty };

class CannonballGrid {
public:
    static constexpr int kMaxCells = 256;
    static constexpr std::int16_t kCannonball = 9;
    static constexpr int kCellSize = 32;
    static constexpr int kCellPitch = 34;

    // The size of the node's grid; nodes below 1 play node 1's grid and nodes above 6 node 6's.
    void SetNode(int node);
    // A new game: nothing laid out until the first stone is uncovered.
    void NewGame();

    // The cell whose 32 x 32 rectangle holds the point, or -1.
    int CellAt(int x, int y) const;
    int CellLeft(int cell) const;
    int CellTop(int cell) const;

    // Places the cannonballs at random cells other than `firstCell` and counts every other
    // cell's neighbours; every cell becomes covered.
    void LayOut(int firstCell);
    // Every cell without a cannonball counts the cannonballs among its up to eight neighbours.
    void CountNeighbours();
    // Uncovers the cell (flagged or not); a cannonball uncovers every cannonball, an empty cell
    // opens its area.
    Uncovered Uncover(int cell);
    // True when every covered cell holds a cannonball; then those without a flag get one.
    bool CheckWin();
    // Covered and flagged cells trade places; false for any other cell.
    bool ToggleFlag(int cell);

    bool IsLaidOut() const { return cellState_[0] != kCellNotLaidOut; }
    int width() const { return width_; }
    int height() const { return height_; }
    int cellCount() const { return width_ * height_; }
    int ballCount() const { return ballCount_; }
    std::int16_t state(int cell) const { return cellState_[cell]; }
    std::int16_t content(int cell) const { return cellContent_[cell]; }
    // Tests set up boards of their own (then CountNeighbours).
    void SetCell(int cell, std::int16_t state, std::int16_t content) {
        cellState_[cell] = state;
        cellContent_[cell] = content;
    }

private:
    template <class Visit>
    void ForEachNeighbour(int cell, Visit visit) const;
    void OpenEmptyAreas();

    std::array<std::int16_t, kMaxCells> cellState_{};
    std::array<std::int16_t, kMaxCells> cellContent_{};
    std::array<std::int16_t, kMaxCells> pending_{};  // the flood's work list
    int width_ = 9, height_ = 9;
    int ballCount_ = 10;
};
