#include "platform/Trace.h"

#include <cstdio>
#include <string>

namespace {
bool g_toStandardError = false;
TraceSink g_sink;
}  // namespace

void SetTraceToStandardError(bool enabled) { g_toStandardError = enabled; }
void SetTraceSink(TraceSink sink) { g_sink = std::move(sink); }
bool TraceEnabled() { return g_toStandardError || static_cast<bool>(g_sink); }

void TraceLine(WStringView line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    if (!g_toStandardError) return;
    const std::string text = Utf16ToUtf8(line);
    std::fprintf(stderr, "%s\n", text.c_str());
}
