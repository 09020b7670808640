// The trace hook writes names from damaged files: every control character reaches the
// destination escaped, so a line stays one line and a terminal never acts on what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Trace.h"

namespace {

TEST(TraceTest, ControlCharactersAreEscaped) {
    struct Case {
        const char16_t* argument;
        const char* line;
    };
    const Case cases[] = {
        {u"scenes\\hall.hm2", "entry scenes\\hall.hm2"},
        {u"two\nlines\r", "entry two\\x0Alines\\x0D"},
        {u"\x1B[2J\x07", "entry \\x1B[2J\\x07"},
        {u"tab\there", "entry tab\\x09here"},
        {u"\x7F\x85\x9F", "entry \\x7F\\x85\\x9F"},
        {u"caf\u00E9 \u0416", "entry caf\xC3\xA9 \xD0\x96"},
    };
    std::vector<std::string> lines;
    SetTraceSink([&](WStringView line) { lines.push_back(Utf16ToUtf8(line)); });
    for (const Case& k : cases) Trace(u"entry %s", WStringView(k.argument));
    Trace(u"format\nitself");
    SetTraceSink({});
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i], cases[i].line) << i;
    EXPECT_EQ(lines.back(), "format\\x0Aitself");
}

}  // namespace
