#pragma once
// Frames of a screen over its scene against the scene's frames alone, in turns within each
// iteration (see EngineVsBare.h), at sixty frames a second of game clock. heap_allocs and
// bare_heap_allocs count the allocations of the frames after the first, with and without the
// screen. `input` runs before each frame with the screen and `prepare` (when given) before each
// frame of either kind (true: the one with the screen). Each frame starts with the device's
// clear, as the game's frames do: it is carried out with the frame's first draw, unless that
// draw is a plain copy over the whole window, which hides it. It brings HeapCounter.h, so it too
// is included from one source file of a program.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "EngineVsBare.h"
#include "HeapCounter.h"
#include "platform/SdlRenderDevice.h"
#include "scene/Scene.h"
#include "scene/Screen.h"

inline void RunScreenFrames(benchmark::State& state, SdlRenderDevice& device, Scene& scene,
                            Screen& screen, const std::string& name,
                            const std::function<void(long frame)>& input = {},
                            const std::function<void(bool withScreen)>& prepare = {}) {
    constexpr float kFrame = 1.0f / 60.0f;
    EngineVsBare timing("ms", name);
    long frame = 0, allocations = 0, bareAllocations = 0;
    SDL_Renderer* renderer = device.Renderer();
    const auto clear = [&] { device.Clear(Color::FromArgb(0xFF000000u)); };
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                if (prepare) prepare(true);
                const long before = HeapAllocations();
                if (input) input(frame);
                scene.Update(kFrame);
                screen.Update(kFrame);
                scene.Draw();
                screen.Draw();
                if (frame > 0) allocations += HeapAllocations() - before;
                SDL_RenderFlush(renderer);
            },
            [&] {
                if (prepare) prepare(false);
                const long before = HeapAllocations();
                scene.Update(kFrame);
                scene.Draw();
                if (frame > 0) bareAllocations += HeapAllocations() - before;
                SDL_RenderFlush(renderer);
            },
            clear);
        ++frame;
    }
    timing.Report(state);
    state.counters["heap_allocs"] = double(allocations);
    state.counters["bare_heap_allocs"] = double(bareAllocations);
}
