// The object under the pointer, which the cursor asks for every frame: ObjectAt over a scene of
// 1000 objects against a bare loop over the same click rectangles, front-most first, that stops
// at the first one under the point (`ratio`); and, for scale, ObjectAt's share of the frame of a
// bare SDL program drawing the same 1000 textured quads (`frame_share`). All timed in turns
// within the same benchmark. The window: see BenchWindow.h.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BenchWindow.h"
#include "EngineVsBare.h"
#include "platform/Singletons.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"

namespace {

void BM_ObjectAtThousandObjects(benchmark::State& state) {
    constexpr int kObjects = 1000, kWidth = 64, kHeight = 48;
    std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (!window) return;
    SDL_Renderer* renderer = window->Device().Renderer();

    // Pictures placed over the view with their click rectangles, at seven depths; the bare
    // program's quads lie where the pictures do.
    Scene scene;
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, 0xFF806040);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> quads;
    for (int i = 0; i < kObjects; ++i) {
        auto* object = scene.objects->CreateObject(kTagObject2D);
        const int x = (i * 37) % (800 - kWidth), y = (i * 53) % (600 - kHeight);
        object->position = {float(x), float(y), float(i % 7)};
        object->hitRect = {x, y, x + kWidth, y + kHeight};
        object->enabled = true;
        const SDL_Color white{255, 255, 255, 255};
        const float fx = float(x), fy = float(y), w = kWidth, h = kHeight;
        for (const SDL_Vertex& v :
             {SDL_Vertex{{fx, fy}, white, {0, 0}}, SDL_Vertex{{fx + w, fy}, white, {1, 0}},
              SDL_Vertex{{fx + w, fy + h}, white, {1, 1}}, SDL_Vertex{{fx, fy + h}, white, {0, 1}}})
            quads.push_back(v);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The bare loop's rectangles, front-most first: deeper z first, later objects before earlier
    // ones of the same depth.
    struct Rect {
        int left, top, right, bottom;
        float z;
        int order;
    };
    std::vector<Rect> rects;
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i * 37) % (800 - kWidth), y = (i * 53) % (600 - kHeight);
        rects.push_back({x, y, x + kWidth, y + kHeight, float(i % 7), i});
    }
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
        return a.z != b.z ? a.z > b.z : a.order > b.order;
    });
    // The pointer moves across the view, over many objects and over few.
    const std::int16_t points[][2] = {{400, 300}, {10, 590}, {790, 5}, {200, 150}};

    double lookups = 0, bareLookups = 0, frames = 0;
    std::int64_t found = 0, bareFound = 0;
    int turn = 0;
    for (auto _ : state) {
        const auto& point = points[turn++ % 4];
        SceneObject* object = nullptr;
        lookups += SecondsOf([&] { object = scene.ObjectAt(point[0], point[1], 0, false); });
        benchmark::DoNotOptimize(object);
        found += object != nullptr;
        const Rect* hit = nullptr;
        bareLookups += SecondsOf([&] {
            for (const Rect& r : rects)
                if (point[0] >= r.left && point[0] < r.right && point[1] >= r.top &&
                    point[1] < r.bottom) {
                    hit = &r;
                    break;
                }
        });
        benchmark::DoNotOptimize(hit);
        bareFound += hit != nullptr;

        frames += SecondsOf([&] {
            for (int i = 0; i < kObjects; ++i)
                SDL_RenderGeometry(renderer, texture, &quads[std::size_t(i) * 4], 4, indices, 6);
            SDL_RenderFlush(renderer);
        });
    }
    const double n = double(state.iterations());
    state.counters["objectat_us"] = lookups / n * 1e6;
    state.counters["bare_us"] = bareLookups / n * 1e6;
    state.counters["ratio"] = lookups / bareLookups;
    state.counters["bare_frame_ms"] = frames / n * 1e3;
    state.counters["frame_share"] = lookups / frames;
    state.counters["hits"] = double(found) / n;
    state.counters["bare_hits"] = double(bareFound) / n;
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_ObjectAtThousandObjects)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
