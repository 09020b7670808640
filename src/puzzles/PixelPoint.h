#pragma once
// A point of the view in whole pixels, as the puzzles' layout tables give them.
struct PixelPoint {
    int x = 0, y = 0;
};
