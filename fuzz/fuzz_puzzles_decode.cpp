// The cryptogram's message reader and slot choice on arbitrary bytes: the first two bytes are
// the node (any value, negative and far beyond the game's nodes included), the rest the message
// file. Every set-up must end, whatever letters the message holds or lacks.
#include <cstring>

#include "files/TextFile.h"
#include "platform/Random.h"
#include "puzzles/Cryptogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::int16_t node;
    std::memcpy(&node, data, 2);
    FileBuffer buffer = FileBuffer::Allocate(size - 2);
    if (size > 2) std::memcpy(buffer.data(), data + 2, size - 2);
    MemoryFile file(std::move(buffer));
    SkipByteOrderMark(file);

    SeedRandom(size);
    Cryptogram cryptogram;
    cryptogram.SetUp(ReadDecodeMessage(file), node);
    for (int i = 0; i < cryptogram.slotCount(); ++i) {
        cryptogram.Place(i, static_cast<char16_t>(u'A' + RandomInt() % 26));
    }
    (void)cryptogram.PickHintSlot();
    WString shown;
    int seen = 0;
    for (const MessageLine& line : cryptogram.message())
        cryptogram.ShowLine(line.text, seen, shown);
    cryptogram.AdvanceReveal(0.5f);
    (void)cryptogram.IsSolved();
    return 0;
}
