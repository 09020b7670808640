// The puzzles' heaviest rules against bare programs doing the same work: the cannonball flood
// that opens the largest empty area of the largest grid, and the cryptogram's set-up (reading
// the message, choosing the slots) for the longest message. Counters: engine_us, bare_us, ratio.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "EngineVsBare.h"
#include "files/MemoryFile.h"
#include "files/TextFile.h"
#include "platform/Random.h"
#include "puzzles/CannonballGrid.h"
#include "puzzles/Cryptogram.h"

namespace {

// The largest grid laid out, and its empty cell whose flood opens the most stones.
struct FloodBoard {
    CannonballGrid grid;
    int cell = 0;
    int opened = 0;
};

FloodBoard LargestFlood() {
    FloodBoard board;
    SeedRandom(11);
    board.grid.SetNode(6);
    board.grid.LayOut(0);
    CannonballGrid probe = board.grid;
    for (int cell = 0; cell < board.grid.cellCount(); ++cell) {
        if (board.grid.content(cell) != 0) continue;
        probe = board.grid;
        probe.Uncover(cell);
        int opened = 0;
        for (int i = 0; i < probe.cellCount(); ++i) opened += probe.state(i) == kCellUncovered;
        if (opened > board.opened) board = {board.grid, cell, opened};
    }
    return board;
}

// The bare flood: a work list over plain arrays of the same board.
int BareFlood(const CannonballGrid& grid, int start, std::array<std::uint8_t, 256>& open) {
    const int side = grid.width();
    std::array<std::int16_t, 256> pending;
    int count = 0, opened = 1;
    open.fill(0);
    open[start] = 1;
    pending[count++] = static_cast<std::int16_t>(start);
    while (count > 0) {
        const int cell = pending[--count];
        if (grid.content(cell) != 0) continue;
        const int row = cell / side, column = cell % side;
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = column - 1; c <= column + 1; ++c) {
                if (r < 0 || c < 0 || r >= side || c >= side || open[r * side + c]) continue;
                open[r * side + c] = 1;
                ++opened;
                pending[count++] = static_cast<std::int16_t>(r * side + c);
            }
        }
    }
    return opened;
}

void BM_CannonballFloodLargestGrid(benchmark::State& state) {
    const FloodBoard board = LargestFlood();
    EngineVsBare timing("us");
    std::array<std::uint8_t, 256> open{};
    for (auto _ : state) {
        CannonballGrid grid = board.grid;
        timing.InTurns([&] { benchmark::DoNotOptimize(grid.Uncover(board.cell)); },
                       [&] { benchmark::DoNotOptimize(BareFlood(board.grid, board.cell, open)); });
    }
    timing.Report(state);
    state.counters["opened"] = board.opened;
}
BENCHMARK(BM_CannonballFloodLargestGrid);

// Forty lines of 1023 characters: far longer than any letter the game shows.
FileBuffer LongestMessageFile() {
    WString text = u"\xFEFF";
    const WString words = u"the old keeper hid the key beneath the third stone of the quay. ";
    for (int line = 0; line < 40; ++line) {
        WString row;
        while (row.size() < 1023) row += words;
        row.resize(1023);
        text += row + u"\r\n";
    }
    FileBuffer buffer = FileBuffer::Allocate(text.size() * 2);
    std::memcpy(buffer.data(), text.data(), text.size() * 2);
    return buffer;
}

// The bare set-up: the lines split by hand, the letters marked, fourteen distinct ones taken.
int BareSetUp(const FileBuffer& bytes, std::vector<WString>& lines) {
    lines.clear();
    const auto* units = reinterpret_cast<const char16_t*>(bytes.data()) + 1;
    const std::size_t count = bytes.size() / 2 - 1;
    std::array<bool, 26> present{};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        if (i < count && units[i] != u'\n') continue;
        std::size_t end = i;
        if (end > start && units[end - 1] == u'\r') --end;
        if (i < count || end > start) lines.emplace_back(units + start, units + end);
        start = i + 1;
    }
    for (const WString& line : lines) {
        for (char16_t c : line) {
            if (c >= u'a' && c <= u'z') present[c - u'a'] = true;
        }
    }
    int taken = 0;
    for (int letter = RandomInt() % 26, n = 0; n < 26 && taken < 14; ++n) {
        taken += present[(letter + n) % 26];
    }
    return taken;
}

void BM_DecodeSetUpLongestMessage(benchmark::State& state) {
    const FileBuffer bytes = LongestMessageFile();
    EngineVsBare timing("us");
    std::vector<WString> lines;
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                FileBuffer copy = FileBuffer::Allocate(bytes.size());
                std::memcpy(copy.data(), bytes.data(), bytes.size());
                MemoryFile file(std::move(copy));
                SkipByteOrderMark(file);
                Cryptogram cryptogram;
                cryptogram.SetUp(ReadDecodeMessage(file), 5);
                benchmark::DoNotOptimize(cryptogram.slotCount());
            },
            [&] {
                FileBuffer copy = FileBuffer::Allocate(bytes.size());
                std::memcpy(copy.data(), bytes.data(), bytes.size());
                benchmark::DoNotOptimize(BareSetUp(copy, lines));
            });
    }
    timing.Report(state);
}
BENCHMARK(BM_DecodeSetUpLongestMessage);

}  // namespace

BENCHMARK_MAIN();
