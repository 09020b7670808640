#pragma once
// The rules of the cryptogram: which letters of the message hide behind symbols (the cipher
// slots), what the message shows for the guesses placed on them, the reveal of a placed letter
// one occurrence at a time, hints and the solution.
//
// Slots take only letters the message holds: a message with too few different letters, or a
// node asking for more slots than a letter group has, gets fewer slots instead of searching for
// ever; with none the puzzle counts as solved.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Text.h"
#include "puzzles/DecodeMessage.h"

struct CipherSlot {
    char16_t plain = 0;   // the small letter it hides
    char16_t symbol = 0;  // shown in the letter's place
    char16_t guess = 0;   // the capital the player placed, or 0
};

class Cryptogram {
public:
    static constexpr int kMaxSlots = 26;

    // 2 x node + 4 slots: half of them from the ten common letters, half from the rest, each
    // slot with a symbol of its own, chosen at random. The message's lines are kept.
    void SetUp(DecodeMessage message, int node);

    // The slot that hides the character (its small or capital form), or -1.
    int SlotOf(char16_t c) const;
    // What the message shows in the line's place; `revealSeen` counts, over the whole message in
    // reading order, the characters of a running reveal seen so far (start it at 0 per frame).
    void ShowLine(WStringView line, int& revealSeen, WString& out) const;

    // A letter dropped on a slot: its guess, and the reveal of its occurrences starts.
    void Place(int slot, char16_t capital);
    void Clear(int slot) { slots_[slot].guess = 0; }
    // One step of the running reveal.
    void AdvanceReveal(float dt);
    // A random slot whose guess is not its letter, or -1 when every slot is right.
    int PickHintSlot() const;
    // Every slot carries its own letter (true for no slots at all).
    bool IsSolved() const;

    // The number of slots the node asks for, before the message's letters are counted.
    static int WantedSlotCount(int node);

    const DecodeMessage& message() const { return message_; }
    DecodeMessage& message() { return message_; }
    const std::vector<CipherSlot>& slots() const { return slots_; }
    int slotCount() const { return static_cast<int>(slots_.size()); }
    bool revealing() const { return revealTimer_ != 0; }
    int revealProgress() const { return revealProgress_; }
    int revealSteps() const { return revealSteps_; }
    float revealTimer() const { return revealTimer_; }
    char16_t lastPlaced() const { return lastPlaced_; }

private:
    void ChooseSlots(int node);

    DecodeMessage message_;
    std::vector<CipherSlot> slots_;
    std::array<std::int8_t, 26> slotOfLetter_{};  // a to z: slot index or -1
    int revealProgress_ = 0;
    float revealTimer_ = 0;
    int revealSteps_ = 10;
    char16_t lastPlaced_ = 0;
};
