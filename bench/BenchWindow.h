#pragma once
// The window the benchmarks draw in: headless with the software renderer by default;
// KELDMOOR_BENCH_RENDERER=opengl opens a real window with the accelerated renderer instead (run
// it under `xvfb-run -a`), without vsync, so that a frame takes its drawing time and not the
// wait for the display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/GameWindow.h"

// The window, with the renderer's name as the benchmark's label; none, with the benchmark
// skipped, when no renderer starts.
inline std::unique_ptr<GameWindow> OpenBenchWindow(benchmark::State& state) {
    const char* renderer = std::getenv("KELDMOOR_BENCH_RENDERER");
    WindowConfig config;
    config.title = u"bench";
    config.headless = !(renderer && std::strcmp(renderer, "opengl") == 0);
    config.software = config.headless;
    if (!config.headless) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    std::unique_ptr<GameWindow> window = GameWindow::Create(config);
    if (!window) {
        state.SkipWithError("no renderer");
        return nullptr;
    }
    state.SetLabel(window->Device().RendererName());
    return window;
}
