// Saving and loading a large player profile (500 tags, 200 states): the whole atomic write with
// its flushes and backup, and the whole read with the backup check. Times only: there is no bare
// program that does the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Singletons.h"
#include "script/GameState.h"

namespace {

struct LargeProfile {
    LargeProfile() {
        folder = std::filesystem::path(KELDMOOR_BINARY_DIR) / "bench-slots";
        std::filesystem::remove_all(folder);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        g_app.windowTitle.assign(u"Bench");
        g_app.playerName.assign(u"Bench player");
        for (int i = 0; i < 500; ++i) state.setTag(Wide("tag" + std::to_string(i)), i);
        for (int i = 0; i < 200; ++i)
            state.setState(Wide("state" + std::to_string(i)), Wide("value " + std::to_string(i)));
    }
    std::filesystem::path folder;
    GameState state;
};

void SaveSlotOfALargeProfile(benchmark::State& run) {
    LargeProfile profile;
    for (auto _ : run)
        if (!profile.state.saveSlot(1)) run.SkipWithError("save failed");
}
BENCHMARK(SaveSlotOfALargeProfile)->Unit(benchmark::kMillisecond);

void LoadSlotOfALargeProfile(benchmark::State& run) {
    LargeProfile profile;
    profile.state.saveSlot(1);
    for (auto _ : run)
        if (!profile.state.loadSlot(1)) run.SkipWithError("load failed");
}
BENCHMARK(LoadSlotOfALargeProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
