// The author's inspector over the demo's vestry level, headless: frames of the running game with
// the inspector on (engine_ms) against the same frames with it off (bare_ms), in turns within
// one benchmark; the ratio minus one is the inspector's share of a frame. Off, the inspector is
// one test a frame, so the frames "off" are the game's own. Needs the demo built beside the binary.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineVsBare.h"
#include "app/GameShell.h"
#include "platform/GameWindow.h"
#include "platform/Singletons.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerRun = 20;

// The demo without its logos (the game starts at the main menu) in private folders.
fs::path DemoCopy() {
    const fs::path binary = KELDMOOR_BINARY_DIR;
    const fs::path folder = binary / "bench-runs" / "inspector";
    fs::remove_all(folder);
    fs::create_directories(folder / "game");
    fs::copy(binary / "demo/data", folder / "game/data", fs::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    return folder / "game";
}

void RunFrames(GameShell& shell, int frames) {
    const int until = shell.Loop()->FramesRun() + frames;
    while (shell.Loop()->FramesRun() < until && g_app.running) shell.Loop()->Turn();
}

void PostInput(GameShell& shell, SyntheticInput::Kind kind, std::string text, int key, float x,
               float y) {
    SyntheticInput input;
    input.kind = kind;
    input.text = std::move(text);
    input.key = key;
    input.x = x;
    input.y = y;
    shell.Window()->PostInput(input);
}

void BM_InspectorOverTheVestry(benchmark::State& state) {
    LaunchOptions options;
    options.dataFolder = DemoCopy();
    options.headless = true;
    options.fixedDt = 0.05;
    options.seed = 7;
    options.execScript =
        "tag current_node 1, tag node1_count 1, tag hint_count 10, scene n1_vestry, fade in";
    ApplyLaunchOptions(options);
    auto shell = std::make_unique<GameShell>(options, std::vector<ReplayEvent>{});
    if (!shell->Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The name box of a first run answered, the level's list chosen, the pointer on the shelf.
    RunFrames(*shell, 60);
    PostInput(*shell, SyntheticInput::Kind::Text, "Anna", 0, 0, 0);
    PostInput(*shell, SyntheticInput::Kind::Key, "", vk::kReturn, 0, 0);
    RunFrames(*shell, 100);
    PostInput(*shell, SyntheticInput::Kind::Move, "", 0, 340, 180);
    RunFrames(*shell, 5);

    Inspector& inspector = shell->Authoring()->inspector();
    EngineVsBare timing("ms", "inspector");
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                inspector.SetOn(true);
                RunFrames(*shell, kFramesPerRun);
            },
            [&] {
                inspector.SetOn(false);
                RunFrames(*shell, kFramesPerRun);
            });
    }
    timing.Report(state, kFramesPerRun);
    shell->Finish();
}
BENCHMARK(BM_InspectorOverTheVestry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
