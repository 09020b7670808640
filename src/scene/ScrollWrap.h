#pragma once
// The wrap of a scrolling layer, in closed form: the same result as stepping by whole periods,
// without a loop that a huge step or a damaged position could make endless. A period of 0 or
// less (no picture) leaves the value as it is.
#include <cmath>

// While value <= limit, add period: the result lies in (limit, limit + period].
inline float WrapUpFrom(float value, float limit, float period) {
    if (!(period > 0.0f) || value > limit) return value;
    const double rest = std::fmod(double(value) - double(limit), double(period));  // (-period, 0]
    return float(double(limit) + double(period) + rest);
}

// While value >= limit, subtract period: the result lies in [limit - period, limit).
inline float WrapDownFrom(float value, float limit, float period) {
    if (!(period > 0.0f) || value < limit) return value;
    const double rest = std::fmod(double(value) - double(limit), double(period));  // [0, period)
    return float(double(limit) - double(period) + rest);
}
