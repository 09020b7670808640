#pragma once
// The engine's millisecond clock: monotonic, starting near zero when the process starts. Tests and
// the fixed-step automation replace its source; the frame loop, ResetFrameClock and the tick count
// all read it.
#include <cstdint>
#include <functional>

using MillisecondClock = std::function<double()>;

// Milliseconds, fractional when the source has finer steps (a fixed step of 1/60 s, for example).
double NowMilliseconds();
// Replaces the source; an empty function restores the monotonic system clock.
void SetMillisecondClock(MillisecondClock clock);
// Whole milliseconds of the clock, as the tick count that seeds the random generator.
std::uint32_t TickCount();
