// The player's input as replay lines: what a recording writes for each kind of window message,
// and that the lines read back as the same input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "app/Replay.h"

namespace {

// A message with its time in the run. Tests list them in time order, and equal times matter: the
// recorder joins input that shares one.
struct Timed {
    double seconds;
    WindowMessage message;
};

WindowMessage Pointer(MessageKind kind, float x, float y) {
    WindowMessage message;
    message.kind = kind;
    message.x = x;
    message.y = y;
    return message;
}

WindowMessage Key(int key, bool alt = false, bool repeat = false) {
    WindowMessage message;
    // Alt is carried by the kind of message alone, as Windows does with its system key messages,
    // so the recorder has to derive "alt+" from the kind.
    message.kind = alt ? MessageKind::SysKeyDown : MessageKind::KeyDown;
    message.key = key;
    message.repeat = repeat;
    return message;
}

WindowMessage Char(char16_t character) {
    WindowMessage message;
    message.kind = MessageKind::Char;
    message.character = character;
    return message;
}

WindowMessage Focus(bool on) {
    WindowMessage message;
    message.kind = MessageKind::Activate;
    message.flag = on;
    return message;
}

std::vector<std::string> Record(const std::vector<Timed>& input) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, which is declared first and so outlives the recorder.
    InputRecorder recorder([&lines](const std::string& line) { lines.push_back(line); });
    for (const Timed& timed : input) recorder.Note(timed.message, timed.seconds);
    // Input may be held back to be joined with what follows, such as moves at one time or typed
    // characters, so without this the last line could be missing.
    recorder.Flush();
    return lines;
}

TEST(InputRecorderTest, WritesEachKindOfInputAsItsReplayLine) {
    using K = MessageKind;
    // Some results come from what is left out. The move just before a click is absorbed, as the
    // click carries the same time and place. The left arrow at 4.4 gives no line. Focus counts as
    // on at the start, so the first Focus(true) writes nothing, and the repeated loss at 8 is
    // dropped.
    const struct {
        const char* what;
        std::vector<Timed> input;
        std::vector<std::string> lines;
    } cases[] = {
        {"moves at one time keep the last",
         {{1, Pointer(K::MouseMove, 10, 10)},
          {1, Pointer(K::MouseMove, 20, 30)},
          {1.05, Pointer(K::MouseMove, 25, 35.5)}},
         {"1 move 20 30", "1.05 move 25 35.5"}},
        {"a press and release at one time and place is a click",
         {{2.5, Pointer(K::MouseMove, 400, 300)},
          {2.5, Pointer(K::LeftDown, 400, 300)},
          {2.5, Pointer(K::LeftUp, 400, 300)}},
         {"2.5 click 400 300"}},
        {"a drag keeps its press, moves and release",
         {{5, Pointer(K::LeftDown, 195, 505)},
          {5.2, Pointer(K::MouseMove, 360, 462)},
          {5.4, Pointer(K::LeftUp, 360, 462)}},
         {"5 down 195 505", "5.2 move 360 462", "5.4 up 360 462"}},
        {"a right press; its release and other buttons are no input",
         {{3, Pointer(K::RightDown, 10, 10)},
          {3, Pointer(K::RightUp, 10, 10)},
          {3, Pointer(K::MiddleDown, 10, 10)}},
         {"3 rclick 10 10"}},
        {"keys by name; Enter's own character and held repeats are left out",
         {{4, Key(vk::kReturn)},
          {4, Char(13)},
          {4.1, Key(vk::kA)},
          {4.1, Key(vk::kA, false, true)},
          {4.2, Key(vk::kF4, true)},
          {4.3, Key(vk::kF3)},
          {4.4, Key(vk::kLeft)}},
         {"4 key return", "4.1 key a", "4.2 key alt+f4", "4.3 key f3"}},
        {"typed characters make one text line; leading spaces go by their code",
         {{6, Char(u' ')}, {6, Char(u'A')}, {6, Char(u'n')}, {6, Char(u' ')}, {6, Char(u'é')}},
         {"6 char 32", "6 text An é"}},
        {"focus only when it changes",
         {{7, Focus(true)}, {7, Focus(false)}, {8, Focus(false)}, {9, Focus(true)}},
         {"7 focus off", "9 focus on"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Record(c.input), c.lines) << c.what;
}

TEST(InputRecorderTest, RecordedLinesReadBackAsTheSameInput) {
    using K = MessageKind;
    // 0.30000000000000004 is what 0.1 + 0.2 gives in a double, and one third has no finite decimal
    // form, so times rounded to a few digits would not read back equal.
    const std::vector<std::string> lines = Record({{0.1, Pointer(K::MouseMove, 1.5, 2)},
                                                   {0.30000000000000004, Key(vk::kSpace)},
                                                   {0.30000000000000004, Char(u' ')},
                                                   {1.0 / 3, Pointer(K::LeftDown, 799, 599)},
                                                   {1.0 / 3, Pointer(K::LeftUp, 799, 599)}});
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const ReplayParse parsed = ParseReplay(text);
    // Lines are counted from 1, so 0 means that the text parsed without an error. Stopping here
    // also guards the indexing below.
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error << "\n" << text;
    // Five messages give four events, because the press and release at one time and place become
    // one click. The space bar stays two: the key, and the character it typed.
    ASSERT_EQ(parsed.events.size(), 4u);
    EXPECT_EQ(parsed.events[0].x, 1.5f);
    EXPECT_EQ(parsed.events[1].seconds, 0.30000000000000004) << "times read back exactly";
    EXPECT_EQ(parsed.events[1].key, vk::kSpace);
    // The recorder writes a lone space by its code, as "char 32", and the parser gives it back as
    // text.
    EXPECT_EQ(parsed.events[2].text, " ");
    EXPECT_EQ(parsed.events[3].kind, ReplayEvent::Kind::Click);
    EXPECT_EQ(parsed.events[3].seconds, 1.0 / 3);
}

}  // namespace
