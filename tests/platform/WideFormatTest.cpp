// The wide formatter: each conversion, a format from content that does not match its
// arguments, and the fixed-buffer form cut where its buffer ends.
#include <gtest/gtest.h>

#include "platform/WideFormat.h"

TEST(WideFormatTest, ConversionsAndMismatchedFormats) {
    const struct {
        const char16_t* format;
        std::initializer_list<FormatArg> args;
        const char16_t* expected;
    } cases[] = {
        {u"hint%d", {3}, u"hint3"},
        {u"%02d:%02d", {7, -5}, u"07:-5"},
        {u"%4d|%04d", {-12, -12}, u" -12|-012"},
        {u"%s=%c", {u"key", char16_t(u'x')}, u"key=x"},
        {u"%g%%", {2.5}, u"2.5%"},
        {u"%d %s", {1}, u"1 %s"},  // no argument for %s: written as it stands
        {u"%s", {7}, u"%s"},       // the wrong kind of argument
        {u"100%", {}, u"100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatWide(c.format, c.args), WString(c.expected)) << Utf16ToUtf8(c.format);
        EXPECT_EQ(FormatFixed<32>(c.format, c.args).view(), WStringView(c.expected));
    }
    EXPECT_EQ(FormatFixed<6>(u"hint%d", {12345}).view(), WStringView(u"hint1"));
}
