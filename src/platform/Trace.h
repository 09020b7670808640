#pragma once
// The trace hook: diagnostic lines at start-up and error points. It formats and writes nothing
// unless tracing is on (--verbose writes to standard error; tests may install a sink). Control
// characters (C0, DEL and C1) reach the destination escaped as \xNN, so a line stays one line.
#include <functional>

#include "platform/WideFormat.h"

using TraceSink = std::function<void(WStringView line)>;

void SetTraceToStandardError(bool enabled);
// Replaces the destination (tests); an empty sink restores the standard-error setting.
void SetTraceSink(TraceSink sink);
bool TraceEnabled();
void TraceLine(WStringView line);

template <class... Args>
void Trace(WStringView format, const Args&... args) {
    if (!TraceEnabled()) return;
    if constexpr (sizeof...(Args) == 0) {
        TraceLine(FormatWide(format, std::span<const FormatArg>()));
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        TraceLine(FormatWide(format, std::span<const FormatArg>(list)));
    }
}
