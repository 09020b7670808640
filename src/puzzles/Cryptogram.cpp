/*
 * Hides letters of a message behind random symbols and tracks the guesses placed on them. SetUp
 * must run first: it picks the slots and fills the letter-to-slot table that SlotOf, and through
 * it ShowLine and Place, look up. Place stores a guess and starts a reveal, AdvanceReveal moves it
 * on with time, and ShowLine turns both into visible text without changing the stored message.
 * Plain letters are small and guesses capital, so comparing them adds 32.
 */
#include "puzzles/Cryptogram.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/Trace.h"
#include "render/GlyphSlots.h"

namespace {

constexpr WStringView kCommonLetters = u"etaoinsrhl";
constexpr WStringView kOtherLetters = u"bcdfgjkmpquvwxyz";

bool IsSmall(char16_t c) {
    return c >= u'a' && c <= u'z';
}
bool IsCapital(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

// The index of a random one of the `count` candidates for which `open(index)` holds, or -1
// when there is none.
template <class Open>
int DrawOpen(int count, Open open) {
    int openCount = 0;
    for (int i = 0; i < count; ++i) openCount += open(i);
    if (openCount == 0) return -1;
    // With candidates 1, 4 and 6 open and a pick of 1, index 1 lowers the pick to 0 and index 4 is
    // returned. Closed ones don't touch the pick.
    int pick = RandomInt() % openCount;
    for (int i = 0; i < count; ++i) {
        if (open(i) && pick-- == 0) return i;
    }
    return -1;
}

}  // namespace

int Cryptogram::WantedSlotCount(int node) {
    // Node 1 asks for 6 slots, 3 from each group; a node of -2 or less asks for none.
    return std::max(2 * node + 4, 0);
}

void Cryptogram::SetUp(DecodeMessage message, int node) {
    message_ = std::move(message);
    revealProgress_ = 0;
    revealTimer_ = 0;
    revealSteps_ = 10;
    lastPlaced_ = 0;
    ChooseSlots(node);
}

void Cryptogram::ChooseSlots(int node) {
    std::array<bool, 26> inMessage{}, taken{};
    for (const MessageLine& line : message_) {
        for (char16_t c : line.text) {
            // Only its small form makes a letter eligible, though once it has a slot its capital
            // is hidden too.
            if (IsSmall(c)) inMessage[c - u'a'] = true;
        }
    }
    std::array<bool, kSymbolSet.size()> symbolTaken{};
    slots_.clear();
    const int perGroup = WantedSlotCount(node) / 2;
    for (WStringView group : {kCommonLetters, kOtherLetters}) {
        for (int n = 0; n < perGroup; ++n) {
            const int letter = DrawOpen(static_cast<int>(group.size()), [&](int i) {
                return inMessage[group[i] - u'a'] && !taken[group[i] - u'a'];
            });
            if (letter < 0) break;
            const char16_t plain = group[letter];
            taken[plain - u'a'] = true;
            // There are as many symbols as letters, so one is always left.
            const int symbol = DrawOpen(static_cast<int>(kSymbolSet.size()),
                                        [&](int i) { return !symbolTaken[i]; });
            symbolTaken[symbol] = true;
            slots_.push_back({plain, kSymbolSet[symbol], 0});
        }
    }
    slotOfLetter_.fill(-1);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slotOfLetter_[slots_[i].plain - u'a'] = static_cast<std::int8_t>(i);
    }
    if (slotCount() < WantedSlotCount(node)) {
        Trace(u"decode: node %d has %d of %d cipher slots; the message lacks the letters", node,
              slotCount(), WantedSlotCount(node));
    }
}

int Cryptogram::SlotOf(char16_t c) const {
    if (IsSmall(c)) return slotOfLetter_[c - u'a'];
    if (IsCapital(c)) return slotOfLetter_[c - u'A'];
    return -1;
}

void Cryptogram::ShowLine(WStringView line, int& revealSeen, WString& out) const {
    out.assign(line);
    for (char16_t& c : out) {
        const int slot = SlotOf(c);
        if (slot < 0) continue;
        const CipherSlot& s = slots_[slot];
        bool showGuess = s.guess != 0;
        // Occurrences of the newest letter wait for the reveal: at progress 3 the first three show
        // the guess and the rest still show their symbol.
        if (showGuess && revealing() && s.guess == lastPlaced_) {
            showGuess = ++revealSeen <= revealProgress_;
        }
        if (!showGuess) {
            c = s.symbol;
        } else {
            c = IsCapital(c) ? s.guess : static_cast<char16_t>(s.guess + 32);
        }
    }
}

void Cryptogram::Place(int slot, char16_t capital) {
    // The guess has to be stored before the count below, which looks for it in the slots.
    slots_[slot].guess = capital;
    lastPlaced_ = capital;
    revealProgress_ = 1;
    revealTimer_ = 1.0f;
    int occurrences = 0;
    for (const MessageLine& line : message_) {
        for (char16_t c : line.text) {
            const int s = SlotOf(c);
            occurrences += s >= 0 && slots_[s].guess == capital;
        }
    }
    revealSteps_ = std::max(occurrences, 10);
}

void Cryptogram::AdvanceReveal(float dt) {
    if (revealTimer_ == 0) return;
    // With 10 steps a step lasts 0.1 second, with 20 it lasts 0.05. A call moves at most one step,
    // however large dt is.
    revealTimer_ -= dt * static_cast<float>(revealSteps_);
    if (revealTimer_ > 0) return;
    ++revealProgress_;
    revealTimer_ = revealProgress_ >= revealSteps_ ? 0.0f : 1.0f;
}

int Cryptogram::PickHintSlot() const {
    // An empty guess is 0, and 0 + 32 is no letter, so unfilled slots count as wrong.
    auto wrong = [](const CipherSlot& s) { return s.guess + 32 != s.plain; };
    const int count = static_cast<int>(std::count_if(slots_.begin(), slots_.end(), wrong));
    if (count == 0) return -1;
    int pick = RandomInt() % count;
    for (int i = 0; i < slotCount(); ++i) {
        if (wrong(slots_[i]) && pick-- == 0) return i;
    }
    return -1;
}

bool Cryptogram::IsSolved() const {
    return std::all_of(slots_.begin(), slots_.end(),
                       [](const CipherSlot& s) { return s.guess != 0 && s.guess + 32 == s.plain; });
}
