#pragma once
// The board of the gems puzzle: sixteen sockets of five shapes and sixteen gems in four colours
// (gems 0 to 3, 4 to 7, 8 to 11 and 12 to 15 share a colour). A gem fits only an empty socket of
// its own shape; a socket clashes when it holds a gem and a neighbouring socket holds a gem of the
// same colour. Solved when every socket holds a gem and none clashes.
#include <array>
#include <cstdint>

#include "puzzles/PixelPoint.h"

// Where a dropped gem ended.
enum class GemDrop { Placed, Returned, Tray };

class GemBoard {
public:
    static constexpr int kCount = 16;  // gems, and sockets
    static constexpr std::int16_t kNone = -1;
    static constexpr int kTrayTop = 400;  // drops at or below it stay where they fall

    static int ColourOf(int gem) { return gem / 4; }
    static int ShapeOf(int gem);
    static int SocketShape(int socket);
    // Where a gem in the socket has its top-left corner.
    static PixelPoint SocketCorner(int socket);

    std::int16_t GemIn(int socket) const { return sockets_[socket]; }
    // The socket holding the gem, or -1.
    int SocketOf(int gem) const;
    // The gem leaves its socket, if it is in one; returns that socket or -1.
    int Lift(int gem);
    // A gem lifted from `fromSocket` (-1: from elsewhere) is dropped at height y over
    // `hitSocket` (-1: none). It goes into a fitting socket, stays in the tray, or goes back into
    // `fromSocket`.
    GemDrop Drop(int gem, int y, int hitSocket, int fromSocket);
    bool Clashes(int socket) const;
    // The gem lies in a clashing socket (it is drawn grey).
    bool IsGrey(int gem) const;
    bool IsSolved() const;
    // Every socket takes the gem of the arrangement the skip button shows.
    void ApplySolution();

private:
    bool Fits(int gem, int socket) const;

    std::array<std::int16_t, kCount> sockets_{kNone, kNone, kNone, kNone, kNone, kNone,
                                              kNone, kNone, kNone, kNone, kNone, kNone,
                                              kNone, kNone, kNone, kNone};
};
