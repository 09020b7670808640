/*
 * Checks the cryptogram without its screen, then the rectangles of slots and letter tiles and the
 * reading of a message file. A test builds a message with MessageOf and passes it to
 * SeededCryptogram, which seeds the random numbers and lets SetUp choose letters and symbols.
 * Place and Clear then change the guesses, AdvanceReveal moves the showing of a placed letter
 * forward, and Shown returns the text as the player would see it. Since the choice is random,
 * tests ask SlotOf for a letter's slot or use messages that leave no choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "files/TextFile.h"
#include "platform/Random.h"
#include "puzzles/Cryptogram.h"
#include "puzzles/DecodeLayout.h"
#include "render/GlyphSlots.h"

namespace {

// The letters from which the first half of the slots is taken. In slots() they stand before the
// others.
constexpr WStringView kCommon = u"etaoinsrhl";

DecodeMessage MessageOf(std::initializer_list<WStringView> lines) {
    DecodeMessage message;
    for (WStringView line : lines) message.push_back({WString(line), 0});
    return message;
}

// Every small letter, twice over two lines.
const DecodeMessage kPangram =
    MessageOf({u"The quick brown fox jumps over the lazy dog.", u"THE QUICK brown fox"});

// The seed must be set before SetUp, which draws the letters and symbols from the shared random
// numbers.
Cryptogram SeededCryptogram(const DecodeMessage& message, int node, std::uint32_t seed = 1) {
    SeedRandom(seed);
    Cryptogram cryptogram;
    cryptogram.SetUp(message, node);
    return cryptogram;
}

// The whole message as it shows now.
WString Shown(const Cryptogram& cryptogram) {
    WString all, line;
    // The count runs on through all lines and is not reset for each, as a reveal goes through the
    // message as a whole. ShowLine replaces the text in line, and the bar makes an empty line
    // visible.
    int seen = 0;
    for (const MessageLine& l : cryptogram.message()) {
        cryptogram.ShowLine(l.text, seen, line);
        all += line + u"|";
    }
    return all;
}

TEST(CryptogramSlots, TheNodeAsksForTwiceItPlusFourSlotsHalfFromTheCommonLetters) {
    struct Case {
        int node;
        DecodeMessage message;
        int common, other;
    };
    // Node 5 asks for 2 * 5 + 4 = 14 slots, 7 from each group. A group that runs short is not made
    // up from the other: node 9 asks for 11 and 11 but gets 10 and 11, and "Tea at three" gets 3
    // although five common letters are there. Only small letters of the message count, and a
    // negative number of slots is taken as none.
    const Case cases[] = {
        {1, kPangram, 3, 3},
        {5, kPangram, 7, 7},
        {9, kPangram, 10, 11},  // the common group has ten letters
        {12, kPangram, 10, 14},
        {1, MessageOf({u"Tea at three"}), 3, 0},  // three of e, t, a, h, r
        {2, MessageOf({u"tea"}), 3, 0},
        {1, MessageOf({}), 0, 0},
        {1, MessageOf({u"", u"", u"ALL CAPITALS 123"}), 0, 0},
        {-1, kPangram, 1, 1},
        {-2, kPangram, 0, 0},
        {-300, kPangram, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const Cryptogram cryptogram = SeededCryptogram(c.message, c.node);
        ASSERT_EQ(cryptogram.slotCount(), c.common + c.other);
        std::set<char16_t> plains, symbols;
        for (int i = 0; i < cryptogram.slotCount(); ++i) {
            const CipherSlot& slot = cryptogram.slots()[i];
            EXPECT_EQ(kCommon.find(slot.plain) != WStringView::npos, i < c.common) << i;
            EXPECT_TRUE(IsSymbolCharacter(slot.symbol));
            EXPECT_EQ(slot.guess, 0);
            EXPECT_EQ(cryptogram.SlotOf(slot.plain), i);
            // Taking 32 from a small letter gives its capital, which must lead to the same slot.
            EXPECT_EQ(cryptogram.SlotOf(static_cast<char16_t>(slot.plain - 32)), i);
            bool inMessage = false;
            for (const MessageLine& line : c.message) {
                inMessage |= line.text.find(slot.plain) != WString::npos;
            }
            EXPECT_TRUE(inMessage) << char(slot.plain);
            plains.insert(slot.plain);
            symbols.insert(slot.symbol);
        }
        // A set drops duplicates, so equal sizes mean that no letter and no symbol is used twice.
        EXPECT_EQ(plains.size(), std::size_t(cryptogram.slotCount()));
        EXPECT_EQ(symbols.size(), std::size_t(cryptogram.slotCount()));
        // Without slots there is nothing to guess, so such a message is solved from the start;
        // otherwise the empty guesses keep it unsolved.
        EXPECT_EQ(cryptogram.IsSolved(), cryptogram.slotCount() == 0);
    }
}

TEST(CryptogramSlots, TheSameSeedMakesTheSameChoice) {
    auto choice = [](std::uint32_t seed) {
        const Cryptogram cryptogram = SeededCryptogram(kPangram, 4, seed);
        std::vector<std::pair<char16_t, char16_t>> slots;
        for (const CipherSlot& s : cryptogram.slots()) slots.push_back({s.plain, s.symbol});
        return slots;
    };
    // Letters and symbols are compared in slot order, so the order has to repeat with the seed
    // too.
    EXPECT_EQ(choice(11), choice(11));
    EXPECT_NE(choice(11), choice(12));
}

// Node -1 asks for one common and one other letter: "e" and "b" are the only ones here.
const DecodeMessage kEeeB = MessageOf({u"Ee, eE: be BEE!", u""});

TEST(CryptogramDisplay, GuessesShowInTheCaseOfTheMessageRightOrWrong) {
    Cryptogram cryptogram = SeededCryptogram(kEeeB, -1);
    ASSERT_EQ(cryptogram.slotCount(), 2);
    const int e = cryptogram.SlotOf(u'e'), b = cryptogram.SlotOf(u'b');
    const WString E(1, cryptogram.slots()[e].symbol), B(1, cryptogram.slots()[b].symbol);
    // A symbol hides the case of its letter: "Ee" shows as the same symbol twice. The second bar
    // at the end is the empty second line.
    EXPECT_EQ(Shown(cryptogram), E + E + u", " + E + E + u": " + B + E + u" " + B + E + E + u"!||");
    struct Case {
        char16_t onE, onB;
        WStringView shown;
    };
    const Case cases[] = {
        {u'E', u'B', u"Ee, eE: be BEE!||"},
        {u'X', u'B', u"Xx, xX: bx BXX!||"},  // a wrong letter shows like a right one
        {u'B', u'B', u"Bb, bB: bb BBB!||"},  // the same letter on both slots
    };
    // The cases run on one cryptogram, so each Place after the first case also replaces an earlier
    // guess without a Clear.
    for (const Case& c : cases) {
        cryptogram.Place(e, c.onE);
        cryptogram.Place(b, c.onB);
        while (cryptogram.revealing()) cryptogram.AdvanceReveal(1.0f);
        // The second letter is placed while the first is still being revealed, and both must show
        // in full at the end.
        EXPECT_EQ(Shown(cryptogram), c.shown);
        EXPECT_EQ(cryptogram.IsSolved(), c.onE == u'E' && c.onB == u'B');
    }
    // Clearing brings the symbols back at once and only for this slot; the guess for "b" stays.
    cryptogram.Clear(e);
    EXPECT_EQ(Shown(cryptogram), E + E + u", " + E + E + u": b" + E + u" B" + E + E + u"!||");
    EXPECT_FALSE(cryptogram.IsSolved());
}

TEST(CryptogramDisplay, ALetterIsRevealedInTenStepsOverOneSecond) {
    Cryptogram cryptogram = SeededCryptogram(MessageOf({u"tab", u"aB a"}), -1);
    ASSERT_EQ(cryptogram.slotCount(), 2);  // "t" or "a", and "b"
    const int b = cryptogram.SlotOf(u'b');
    const WString B(1, cryptogram.slots()[b].symbol);
    cryptogram.Place(b, u'B');
    EXPECT_EQ(cryptogram.revealSteps(), 10);  // two occurrences, at least ten steps
    // Place itself takes the first step, which is why the count below starts at 1 and nine
    // advances complete the ten.
    EXPECT_EQ(cryptogram.revealProgress(), 1);
    EXPECT_TRUE(Shown(cryptogram).find(B) != WString::npos);
    int steps = 1;
    // A little over a tenth of a second, so that rounding cannot leave an advance just short of a
    // step.
    cryptogram.AdvanceReveal(0.1001f);
    ++steps;
    EXPECT_EQ(Shown(cryptogram).find(B), WString::npos);  // both shown after the first step
    while (cryptogram.revealing()) {
        cryptogram.AdvanceReveal(0.1001f);
        ++steps;
    }
    EXPECT_EQ(steps, 10);
}

TEST(CryptogramDisplay, ATripleLetterAppearsInTheFirstThreeStepsOneAtATime) {
    Cryptogram cryptogram = SeededCryptogram(MessageOf({u"Bebe be"}), -1);  // "e" and "b" only
    ASSERT_EQ(cryptogram.slotCount(), 2);
    cryptogram.Place(cryptogram.SlotOf(u'b'), u'B');
    // Both cases are counted, because the guess takes the case of the message: "Bebe be" shows one
    // capital and two small ones.
    auto shownCount = [&] {
        const WString all = Shown(cryptogram);
        return std::count(all.begin(), all.end(), u'b') + std::count(all.begin(), all.end(), u'B');
    };
    // With fewer letters than steps, each step shows one more until all are out; the remaining
    // steps then change nothing.
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(shownCount(), step);
        cryptogram.AdvanceReveal(0.1001f);
    }
    EXPECT_EQ(shownCount(), 3);
    EXPECT_TRUE(cryptogram.revealing());  // ten steps in all
}

TEST(CryptogramHints, AHintPointsAtASlotThatIsNotRight) {
    Cryptogram cryptogram = SeededCryptogram(kPangram, 1);
    for (int i = 0; i < cryptogram.slotCount(); ++i) {
        // Guesses are kept as capitals while plain is a small letter, hence the 32. Slot 4 stays
        // empty, and an empty slot counts as not right.
        if (i != 4) cryptogram.Place(i, static_cast<char16_t>(cryptogram.slots()[i].plain - 32));
    }
    // With one slot left to choose, the random numbers must make no difference.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        SeedRandom(seed);
        EXPECT_EQ(cryptogram.PickHintSlot(), 4);
    }
    cryptogram.Place(4, static_cast<char16_t>(cryptogram.slots()[4].plain - 32));
    EXPECT_TRUE(cryptogram.IsSolved());
    EXPECT_EQ(cryptogram.PickHintSlot(), -1);
}

TEST(DecodeLayout, SlotsAndLetterTilesAreFoundByTheirRectangles) {
    EXPECT_EQ(SlotLeft(6, 0), 342);  // (655 - 270) / 2 + 150
    EXPECT_EQ(SlotLeft(14, 13), (655 - 630) / 2 + 150 + 45 * 13);
    struct Case {
        int x, y, slot;
    };
    // A slot is 40 wide and 25 high on a pitch of 45, so 342 to 381 is slot 0 and the next 5
    // pixels hit nothing. Slot 5 starts at 342 + 225 = 567 and ends at 606.
    const Case slots[] = {{342, 450, 0},  {381, 474, 0},  {382, 450, -1},
                          {387, 450, 1},  {341, 450, -1}, {342, 449, -1},
                          {342, 475, -1}, {606, 460, 5},  {607, 460, -1}};
    for (const Case& c : slots) EXPECT_EQ(SlotAt(6, c.x, c.y), c.slot) << c.x << "," << c.y;
    EXPECT_EQ(SlotAt(0, 400, 460), -1);
    // The tiles are 20 pixels square on a pitch of 22: the last starts at 190 + 25 * 22 = 740 and
    // ends at 759.
    const Case letters[] = {{190, 500, 0},  {209, 519, 0},  {210, 500, -1}, {212, 500, 1},
                            {740, 510, 25}, {760, 510, -1}, {190, 520, -1}, {189, 500, -1}};
    for (const Case& c : letters) EXPECT_EQ(LetterAt(c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST(DecodeMessageReader, EveryLineIsAMessageLineCutAt1023Units) {
    // The mark stands in a literal of its own, because "f" is a hex digit and would be read as
    // part of the escape.
    WString text =
        u"\xFEFF"
        u"first\r\n\nthird";
    text += u"\n" + WString(1500, u'x') + u"\n";
    FileBuffer bytes = FileBuffer::Allocate(text.size() * 2);
    std::memcpy(bytes.data(), text.data(), text.size() * 2);
    MemoryFile file(std::move(bytes));
    ASSERT_TRUE(SkipByteOrderMark(file));
    const DecodeMessage message = ReadDecodeMessage(file);
    // Both kinds of line end count, the blank line is kept, and the last line end starts no fifth
    // line. What goes beyond 1023 units is dropped and does not become a line.
    ASSERT_EQ(message.size(), 4u);
    EXPECT_EQ(message[0].text, u"first");
    EXPECT_EQ(message[1].text, u"");
    EXPECT_EQ(message[2].text, u"third");
    EXPECT_EQ(message[3].text, WString(1023, u'x'));
}

}  // namespace
