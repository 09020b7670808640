/*
 * Reads time from a replaceable source, or from the steady clock when none is set.
 */
#include "platform/Clock.h"

#include <chrono>

namespace {

MillisecondClock g_clock;

double SystemMilliseconds() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

}  // namespace

double NowMilliseconds() {
    return g_clock ? g_clock() : SystemMilliseconds();
}

void SetMillisecondClock(MillisecondClock clock) {
    g_clock = std::move(clock);
}

std::uint32_t TickCount() {
    // Going through 64 bits makes the count wrap: 4294967301 ms gives 5.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(NowMilliseconds()));
}
