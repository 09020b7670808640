// The content checker on the demo's data folder (build/<preset>/demo) against a bare program that
// reads the same archives whole with stdio: how much the checking costs over the reading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "EngineVsBare.h"
#include "app/check/ContentCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(KELDMOOR_BINARY_DIR) / "demo";

std::size_t ReadArchivesBare() {
    std::size_t total = 0;
    std::vector<char> buffer(1 << 20);
    for (const auto& entry : fs::directory_iterator(kDemo / "data")) {
        std::FILE* file = std::fopen(entry.path().c_str(), "rb");
        if (!file) continue;
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
            total += n;
        std::fclose(file);
    }
    return total;
}

void BM_CheckDemo(benchmark::State& state) {
    EngineVsBare timing("ms", "check");
    for (auto _ : state) {
        timing.InTurns(
            [] {
                const CheckReport report = CheckGameContent(kDemo);
                benchmark::DoNotOptimize(report.findings.size());
            },
            [] { benchmark::DoNotOptimize(ReadArchivesBare()); });
    }
    timing.Report(state);
}
BENCHMARK(BM_CheckDemo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
