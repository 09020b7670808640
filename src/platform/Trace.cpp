#include "platform/Trace.h"

#include <cstdio>
#include <string>

namespace {
bool g_toStandardError = false;
TraceSink g_sink;

bool IsControlCharacter(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Names in traces come from damaged files too: a newline or a terminal escape in an archive
// entry's name must reach the terminal as visible text, never as what it would do there.
WString EscapeControlCharacters(WStringView line) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    WString escaped;
    escaped.reserve(line.size());
    for (const char16_t c : line) {
        if (!IsControlCharacter(c)) {
            escaped += c;
            continue;
        }
        escaped += u"\\x";
        escaped += kHex[c >> 4];
        escaped += kHex[c & 0xF];
    }
    return escaped;
}
}  // namespace

void SetTraceToStandardError(bool enabled) {
    g_toStandardError = enabled;
}
void SetTraceSink(TraceSink sink) {
    g_sink = std::move(sink);
}
bool TraceEnabled() {
    return g_toStandardError || static_cast<bool>(g_sink);
}

void TraceLine(WStringView line) {
    if (!TraceEnabled()) return;
    const WString safe = EscapeControlCharacters(line);
    if (g_sink) {
        g_sink(safe);
        return;
    }
    const std::string text = Utf16ToUtf8(safe);
    std::fprintf(stderr, "%s\n", text.c_str());
}
