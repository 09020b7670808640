// Script costs, each against a bare program doing the same work in the same run:
// - parsing and queuing a typical 500-character event script (25 commands, two inline
//   conditions) with enqueueScript, against splitting the same text at commas and spaces into
//   vectors of words;
// - evaluating a 255-character condition (fifteen tag terms over a store of 60 tags) with
//   evaluateCondition, against the same term splitting and tag lookups written out by hand.
// Counters: engine_ns and bare_ns per iteration, ratio = engine / bare, and for the condition
// heap_allocs: allocations made inside evaluateCondition per call (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "EngineVsBare.h"
#include "HeapCounter.h"
#include "platform/NameMatch.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

const char16_t kScript[] =
    u"use inkwell, use cork, sounda squeak, (!tag node6_birdcall), storybox garden_birdcall, (1), "
    u"show flying, show birds_nest.png, hide birds_nest_bird, play flying, tag node6_puzzlestate "
    u"3, "
    u"update, fade out, scene map, fade in, wait 1.5, sounda success, buttonbox 9 level_done, "
    u"(tag hint_count >0, tag timed_mode 0), tag hint_count -1, state last_location node6, "
    u"removetag item_cork, removestate node6_found, musica theme2, cluebox gem6 noadd, "
    u"letterbox yeomanletter2, tag doc6_yeomanletter2, hide doorxy";

const char16_t kCondition[] =
    u"tag node6_puzzlestate >2, tag hint_count <11, !tag node6_birdcall, tag item_inkwell, "
    u"tag current_node 6, tag timed_mode 0, !tag node7_done, tag level_time >1, tag doc6_map, "
    u"tag hint_used 1, tag node5_done, tag item_cork, !tag item_f, tag filler_tag_49 >40";

void FillStore(GameState& state) {
    for (int i = 0; i < 50; ++i) state.setTag(u"filler_tag_" + Wide(std::to_string(i)), i);
    state.setTag(u"node6_puzzlestate", 3);
    state.setTag(u"hint_count", 7);
    state.setTag(u"item_inkwell", 0);
    state.setTag(u"current_node", 6);
    state.setTag(u"timed_mode", 0);
    state.setTag(u"level_time", 2400);
    state.setTag(u"doc6_map", 0);
    state.setTag(u"item_cork", 0);
    state.setTag(u"hint_used", 1);
    state.setTag(u"node5_done", 0);
}

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::u16string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The bare parse: every element split into its words, kept as owned strings.
std::vector<std::vector<std::u16string>> BareParse(std::u16string_view script) {
    std::vector<std::vector<std::u16string>> commands;
    for (std::u16string_view element : Split(script, u',')) {
        if (element.find(u'(') != std::u16string_view::npos) continue;
        std::vector<std::u16string> words;
        for (std::u16string_view word : Split(element, u' ')) words.emplace_back(word);
        if (!words.empty()) commands.push_back(std::move(words));
    }
    return commands;
}

// The bare condition: the same terms, words and tag lookups.
bool BareCondition(const GameState& state, std::u16string_view condition) {
    for (std::u16string_view term : Split(condition, u',')) {
        bool invert = false;
        if (term.starts_with(u" !"))
            term.remove_prefix(2), invert = true;
        else if (term.starts_with(u"!"))
            term.remove_prefix(1), invert = true;
        const auto words = Split(term, u' ');
        if (words.size() < 2) return false;
        const int value = state.getTag(words[1]);
        bool holds = value != -1;
        if (words.size() > 2) {
            const std::u16string_view w = words[2];
            const auto number = [](std::u16string_view digits) {
                int n = 0;
                for (char16_t c : digits) n = n * 10 + (c - u'0');
                return n;
            };
            if (w[0] == u'<')
                holds = value < number(w.substr(1));
            else if (w[0] == u'>')
                holds = value > number(w.substr(1));
            else
                holds = value == number(w);
        }
        if (holds == invert) return false;
    }
    return true;
}

void BM_ParseAndQueueScript(benchmark::State& state) {
    GameState store;
    FillStore(store);
    EventQueue queue;
    EngineVsBare timing("ns");
    std::size_t commands = 0;
    for (auto _ : state) {
        timing.Engine([&] {
            queue.enqueueScript(kScript, nullptr);
            commands = queue.commands().size();
            queue.clearQueue();
        });
        timing.Bare([] {
            auto parsed = BareParse(kScript);
            benchmark::DoNotOptimize(parsed.data());
        });
    }
    timing.Report(state);
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["script_chars"] = static_cast<double>(std::size(kScript) - 1);
}
BENCHMARK(BM_ParseAndQueueScript);

void BM_EvaluateCondition(benchmark::State& state) {
    GameState store;
    FillStore(store);
    if (!EventQueue::evaluateCondition(kCondition) || !BareCondition(store, kCondition)) {
        state.SkipWithError("the condition should hold");
        return;
    }
    EngineVsBare timing("ns");
    long allocations = 0;
    for (auto _ : state) {
        const long before = HeapAllocations();
        timing.Engine([] { benchmark::DoNotOptimize(EventQueue::evaluateCondition(kCondition)); });
        allocations += HeapAllocations() - before;
        timing.Bare([&] { benchmark::DoNotOptimize(BareCondition(store, kCondition)); });
    }
    timing.Report(state);
    state.counters["heap_allocs"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["condition_chars"] = static_cast<double>(std::size(kCondition) - 1);
}
BENCHMARK(BM_EvaluateCondition);

}  // namespace

BENCHMARK_MAIN();
