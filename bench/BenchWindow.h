#pragma once
// The window the scene benchmarks draw in: headless with the software renderer by default;
// KELDMOOR_BENCH_RENDERER=opengl opens a real window with the accelerated renderer instead (run
// it under `xvfb-run -a`).
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/GameWindow.h"

inline std::unique_ptr<GameWindow> OpenBenchWindow() {
    const char* renderer = std::getenv("KELDMOOR_BENCH_RENDERER");
    WindowConfig config;
    config.title = u"bench";
    config.headless = !(renderer && std::strcmp(renderer, "opengl") == 0);
    config.software = config.headless;
    return GameWindow::Create(config);
}
