/*
 * Compares each press with next_, the one button expected, and moves it on or back to 1.
 */
#include "puzzles/TombSequence.h"

TombPress TombSequence::Press(int button) {
    if (button == next_) {
        ++next_;
        return {button == kButtons ? TombPressKind::Last : TombPressKind::Right, 0};
    }
    if (next_ == 1) return {TombPressKind::WrongFirst, 0};
    // Taken before the reset: a wrong press with next_ at 4 gives lit 3.
    const int lit = next_ - 1;
    next_ = 1;
    return {TombPressKind::WrongLater, lit};
}
