/*
 * Keeps which gem lies in which socket and judges moves by constant tables of shapes, corners and
 * neighbours. A move is Lift, then Drop with the socket Lift returned, so that a refused gem can
 * go back. Clashes compares a socket with its listed neighbours; IsGrey and IsSolved build on it.
 * Shapes are checked on a drop, not when the board is judged.
 */
#include "puzzles/GemBoard.h"

namespace {

constexpr std::array<std::int8_t, GemBoard::kCount> kGemShape{3, 2, 5, 1, 5, 3, 4, 2,
                                                              2, 3, 5, 5, 3, 2, 4, 1};

struct SocketRow {
    std::int8_t shape;
    PixelPoint corner;
    std::array<std::int8_t, 5> neighbours;  // -1 ends a shorter list
};

// Links must run both ways: socket 0 lists 3, 4 and 1, and each of these lists 0. With a one-way
// link only one gem of a clashing pair would turn grey.
constexpr std::array<SocketRow, GemBoard::kCount> kSockets{{
    {5, {301, 45}, {3, 4, 1, -1, -1}},
    {1, {252, 137}, {0, 4, 5, 2, -1}},
    {5, {301, 228}, {1, 5, 6, -1, -1}},
    {3, {362, 80}, {0, 4, 7, -1, -1}},
    {2, {333, 125}, {7, 3, 0, 1, 5}},
    {2, {333, 192}, {4, 1, 2, 6, 8}},
    {3, {362, 257}, {2, 5, 8, -1, -1}},
    {4, {434, 47}, {3, 4, 9, 10, -1}},
    {4, {435, 228}, {5, 6, 11, 12, -1}},
    {3, {540, 80}, {7, 10, 13, -1, -1}},
    {2, {519, 125}, {7, 9, 13, 14, 11}},
    {2, {518, 193}, {8, 12, 15, 14, 10}},
    {3, {541, 257}, {8, 11, 15, -1, -1}},
    {5, {611, 49}, {9, 10, 14, -1, -1}},
    {1, {611, 138}, {13, 10, 11, 15, -1}},
    {5, {611, 229}, {12, 11, 14, -1, -1}},
}};

// Indexed by socket: socket 0 takes gem 4, both of shape 5. ApplySolution copies this unchecked,
// so each gem must appear once, in its shape and without a clash.
constexpr std::array<std::int16_t, GemBoard::kCount> kSolution{4,  3,  10, 9, 13, 7, 0,  6,
                                                               14, 12, 8,  1, 5,  2, 15, 11};

}  // namespace

int GemBoard::ShapeOf(int gem) {
    return kGemShape[gem];
}

int GemBoard::SocketShape(int socket) {
    return kSockets[socket].shape;
}

PixelPoint GemBoard::SocketCorner(int socket) {
    return kSockets[socket].corner;
}

int GemBoard::SocketOf(int gem) const {
    for (int s = 0; s < kCount; ++s)
        if (sockets_[s] == gem) return s;
    return -1;
}

int GemBoard::Lift(int gem) {
    const int socket = SocketOf(gem);
    if (socket >= 0) sockets_[socket] = kNone;
    return socket;
}

bool GemBoard::Fits(int gem, int socket) const {
    return sockets_[socket] == kNone && ShapeOf(gem) == SocketShape(socket);
}

// The gem must be lifted first, or it could lie in two sockets. Its old socket is then empty, so a
// drop back onto it counts as Placed.
GemDrop GemBoard::Drop(int gem, int y, int hitSocket, int fromSocket) {
    if (y >= kTrayTop) return GemDrop::Tray;
    if (hitSocket >= 0 && Fits(gem, hitSocket)) {
        sockets_[hitSocket] = static_cast<std::int16_t>(gem);
        return GemDrop::Placed;
    }
    if (fromSocket >= 0) sockets_[fromSocket] = static_cast<std::int16_t>(gem);
    return GemDrop::Returned;
}

bool GemBoard::Clashes(int socket) const {
    const int gem = sockets_[socket];
    if (gem == kNone) return false;
    for (const std::int8_t n : kSockets[socket].neighbours) {
        if (n < 0) break;
        if (sockets_[n] != kNone && ColourOf(sockets_[n]) == ColourOf(gem)) return true;
    }
    return false;
}

bool GemBoard::IsGrey(int gem) const {
    const int socket = SocketOf(gem);
    return socket >= 0 && Clashes(socket);
}

bool GemBoard::IsSolved() const {
    for (int s = 0; s < kCount; ++s)
        if (sockets_[s] == kNone || Clashes(s)) return false;
    return true;
}

void GemBoard::ApplySolution() {
    sockets_ = kSolution;
}
