// The shell against a bare SDL program doing the same work, both measured in turns within the
// same benchmark so that the machine's noise hits both alike. The counters give the ratios.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoContent.h"
#include "EngineVsBare.h"
#include "app/GameShell.h"
#include "platform/SdlVideo.h"

namespace {

// Private folders for the runs: an empty data folder, and settings and the lock kept apart.
std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f =
            std::filesystem::path(KELDMOOR_BINARY_DIR) / "bench-runs" / "shell";
        std::filesystem::create_directories(f / "data");
        setenv("XDG_CONFIG_HOME", (f / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (f / "share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", f.c_str(), 1);
        return f;
    }();
    return folder;
}

// Start, the main menu's first presented frame, exit: the demo game headless (its archives
// without the logos, so it starts at the main menu) against a bare SDL program that opens the
// same window and renderer, reads and decodes the main menu's pictures with SDL2_image,
// presents once and ends.
void BM_StartFirstFrameExit(benchmark::State& state) {
    const std::string data = demo::WithoutLogos("shell-start").string();
    const std::vector<std::filesystem::path> pictures = demo::ScenePictures("mainmenu");
    EngineVsBare timing("ms", "shell");
    for (auto _ : state) {
        int code = 0;
        timing.Engine([&] { code = RunKeldmoor({"--headless", "--frames", "1", "--data", data}); });
        timing.Bare([&] {
            BareSdlProgram program(true);
            demo::DecodePictures(pictures, nullptr);
            program.Frame();
        });
        if (code != 0) state.SkipWithError("the game did not run");
    }
    timing.Report(state);
}
BENCHMARK(BM_StartFirstFrameExit)->Unit(benchmark::kMillisecond)->MinTime(3);

// One empty frame of the loop (message poll, update and draw passes, clear, present) against a
// bare poll, clear and present.
void BM_EmptyFrame(benchmark::State& state) {
    LaunchOptions options;
    options.headless = true;
    options.dataFolder = BenchFolder() / "data";
    ApplyLaunchOptions(options);
    GameShell shell(options, {});
    if (!shell.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    BareSdlProgram program(true);
    // Frames in batches, alternating, so both see the same conditions.
    constexpr int kBatch = 50;
    EngineVsBare timing("ms", "shell");
    for (auto _ : state) {
        timing.Engine([&] {
            for (int i = 0; i < kBatch; ++i) shell.Loop()->Turn();
        });
        timing.Bare([&] {
            for (int i = 0; i < kBatch; ++i) program.Frame();
        });
    }
    timing.Report(state, kBatch);
    shell.Finish();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
