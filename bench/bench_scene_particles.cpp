// A particle system of 4096 particles, updated and drawn each frame, against a bare SDL program
// drawing 4096 quads from one texture in one call on the same renderer; both measured in turns
// within the same benchmark. The counters give the ratio, the live particle count and the heap
// allocations of the engine's frames once the system is in its steady state.
//
// The window: see BenchWindow.h.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "BenchWindow.h"
#include "EngineVsBare.h"
#include "HeapCounter.h"
#include "platform/Random.h"
#include "platform/Singletons.h"
#include "scene/ParticleSystem.h"

namespace {

constexpr int kParticles = 4096;
constexpr int kDotSize = 16;
constexpr float kQuadSize = 8.0f;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::uint32_t> Dot() {
    std::vector<std::uint32_t> argb(kDotSize * kDotSize);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const int dx = 2 * x - kDotSize + 1, dy = 2 * y - kDotSize + 1;
            const int d2 = dx * dx + dy * dy, r2 = kDotSize * kDotSize;
            const std::uint32_t a = d2 >= r2 ? 0 : std::uint32_t(255 - 255 * d2 / r2);
            argb[std::size_t(y * kDotSize + x)] = (a << 24) | 0xFFFFFF;
        }
    return argb;
}

// A system whose texture is made in memory: the benchmark measures simulation and drawing.
class BenchParticles : public ParticleSystem {
public:
    bool LoadTexture(WStringView) override { return texture.LoadPixels(kDotSize, kDotSize, Dot()); }
};

void BM_UpdateAndDraw4096Particles(benchmark::State& state) {
    std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (!window) return;
    SdlRenderDevice& device = window->Device();
    g_renderDevice = &device;
    SDL_Renderer* renderer = device.Renderer();
    SeedRandom(1);

    // A fountain that keeps the system full: particles bounce on the floor and die after their
    // third bounce, and new ones take their places at once.
    BenchParticles system;
    system.SetName(u"dot");
    system.SetEnabled(true);
    ParticleSettings& s = system.settings();
    s.velocity = {150.0f, 250.0f, 150.0f};
    s.gravity = 200.0f;
    s.density = kParticles;
    s.frequency = 0.0f;
    s.radius = 200;
    s.particleSize = kQuadSize;
    s.wiggleFactor = 3.0f;
    s.wiggleSpeed = 4.0f;
    s.fadeOutTime = 1.0f;
    s.lifespan = 20.0f;
    // Deep enough that no particle leaves the depth range of the particle space (-100 to 10000),
    // which would not be drawn.
    system.position = {0.0f, -100.0f, 5000.0f};
    system.Initialise();
    for (int i = 0; i < 600; ++i) system.Update(kFrame);  // ten seconds: the steady state

    // The bare program: the same number of quads of the same size, one texture, one call.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kDotSize, kDotSize);
    const std::vector<std::uint32_t> dot = Dot();
    SDL_UpdateTexture(texture, nullptr, dot.data(), kDotSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // the particles' point filtering
    std::vector<SDL_Vertex> quads;
    std::vector<int> indices;
    for (const SceneParticle& p : system.simulation.Particles()) {
        const float x = p.position.x + 400.0f - kQuadSize / 2,
                    y = 300.0f - p.position.y - kQuadSize / 2;
        const SDL_Color c{255, 255, 255, 255};
        const int first = int(quads.size());
        for (const SDL_Vertex& v :
             {SDL_Vertex{{x, y}, c, {0, 0}}, SDL_Vertex{{x + kQuadSize, y}, c, {1, 0}},
              SDL_Vertex{{x + kQuadSize, y + kQuadSize}, c, {1, 1}},
              SDL_Vertex{{x, y + kQuadSize}, c, {0, 1}}})
            quads.push_back(v);
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }

    EngineVsBare timing("ms");
    long frames = 0, allocations = 0;
    double live = 0;
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                const long before = HeapAllocations();
                system.Update(kFrame);
                system.Draw();
                allocations += HeapAllocations() - before;
                SDL_RenderFlush(renderer);
            },
            [&] {
                SDL_RenderGeometry(renderer, texture, quads.data(), int(quads.size()),
                                   indices.data(), int(indices.size()));
                SDL_RenderFlush(renderer);
            });
        live += double(system.simulation.Particles().size());
        ++frames;
        SDL_RenderClear(renderer);
    }
    timing.Report(state);
    state.counters["particles"] = live / double(frames);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    SDL_DestroyTexture(texture);
    system.ReleaseTexture();
    g_renderDevice = nullptr;
}
BENCHMARK(BM_UpdateAndDraw4096Particles)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
