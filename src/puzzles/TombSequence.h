#pragma once
// The button sequence of the tomb: eight buttons pressed in the order 1 to 8. A wrong press
// starts the sequence again at button 1.
#include <cstdint>

enum class TombPressKind { Right, Last, WrongFirst, WrongLater };

struct TombPress {
    TombPressKind kind = TombPressKind::Right;
    int lit = 0;  // WrongLater: the buttons 1 to lit that were lit and go dark
};

class TombSequence {
public:
    static constexpr int kButtons = 8;

    std::int16_t NextButton() const { return next_; }
    TombPress Press(int button);

private:
    std::int16_t next_ = 1;
};
