// A particle system of 4096 particles, updated and drawn each frame, against a bare SDL program
// that simulates the same fountain (the same launch, gravity, bounces, wiggle and fade, plain
// structs in a plain loop) and draws its quads from one texture in one call on the same
// renderer; both measured in turns within the same benchmark. The counters give the ratio, the
// live particle counts of both and the heap allocations of the engine's frames once the system
// is in its steady state.
//
// The window: see BenchWindow.h.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <random>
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

// The fountain's rules as a bare program would write them: each particle flies from its launch
// point under gravity, bounces on the floor with its speed kept by the bounce factor, dies after
// its last bounce or its lifespan, fades out at the end of its life and wiggles sideways; new
// particles take the places of the dead every frame.
struct BareFountain {
    struct Particle {
        float fromX, fromY, fromZ, vx, vy, vz, born, phase;
        int bounces;
    };
    float velocityX = 150, velocityY = 250, velocityZ = 150, gravity = 200, lifespan = 20;
    float fadeOut = 1, wiggle = 3, wiggleSpeed = 4, bounce = 0.0f, baseX = 0, baseY = -100,
          baseZ = 5000;
    int radius = 200, maxBounces = 0, density = kParticles;
    float time = 0;
    std::vector<Particle> particles;
    std::vector<SDL_Vertex> quads;
    std::vector<int> indices;
    std::minstd_rand random{1};

    float Unit() { return float(random()) / float(std::minstd_rand::max()); }
    void Emit() {
        const float pi = std::numbers::pi_v<float>;
        while (int(particles.size()) < density) {
            const float tilt = Unit() * pi / 4, heading = Unit() * 2 * pi;
            float rise = Unit();
            if (rise < 0.5f) rise += 0.5f;
            particles.push_back(
                {baseX + float(int(random() % unsigned(2 * radius + 1)) - radius), baseY,
                 baseZ + float(int(random() % unsigned(2 * radius + 1)) - radius),
                 std::sin(tilt) * std::cos(heading) * velocityX, std::cos(tilt) * velocityY * rise,
                 std::sin(tilt) * std::sin(heading) * velocityZ, time, time, 0});
        }
    }
    void Frame(float dt) {
        time += dt;
        quads.clear();
        indices.clear();
        std::size_t kept = 0;
        for (Particle& p : particles) {
            p.phase += dt * wiggleSpeed;
            float age = time - p.born;
            float y = p.fromY + p.vy * age - 0.5f * gravity * age * age;
            if (y < 0 || age > lifespan) {
                if (bounce <= 0 || p.bounces >= maxBounces) continue;  // dead
                p.fromX += p.vx * age;
                p.fromZ += p.vz * age;
                p.fromY = 0;
                p.vx *= bounce;
                p.vy *= bounce;
                p.vz *= bounce;
                p.born = time;
                ++p.bounces;
                age = 0;
                y = 0;
            }
            particles[kept++] = p;
        }
        particles.resize(kept);
        Emit();
        for (const Particle& p : particles) {
            const float age = time - p.born, z = p.fromZ + p.vz * age;
            if (z < -100 || z > 10000) continue;
            const float fadeStart = lifespan - fadeOut;
            const float alpha = age < fadeStart ? 1.0f : (fadeOut - (age - fadeStart)) / fadeOut;
            const SDL_Color c{255, 255, 255, Uint8(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)};
            const float x = p.fromX + p.vx * age + wiggle * std::sin(p.phase) + 400.0f -
                            kQuadSize / 2,
                        top = 300.0f - (p.fromY + p.vy * age - 0.5f * gravity * age * age) -
                              kQuadSize / 2;
            const int first = int(quads.size());
            quads.push_back({{x, top}, c, {0, 0}});
            quads.push_back({{x + kQuadSize, top}, c, {1, 0}});
            quads.push_back({{x + kQuadSize, top + kQuadSize}, c, {1, 1}});
            quads.push_back({{x, top + kQuadSize}, c, {0, 1}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
        }
    }
};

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

    // The bare program: the same fountain, simulated and drawn by itself.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kDotSize, kDotSize);
    const std::vector<std::uint32_t> dot = Dot();
    SDL_UpdateTexture(texture, nullptr, dot.data(), kDotSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // the particles' point filtering
    BareFountain bare;
    bare.maxBounces = s.maxBounces;
    bare.bounce = s.bounceFactor;
    bare.Emit();
    for (int i = 0; i < 600; ++i) bare.Frame(kFrame);

    EngineVsBare timing("ms");
    long frames = 0, allocations = 0;
    double live = 0, bareLive = 0;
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
                bare.Frame(kFrame);
                SDL_RenderGeometry(renderer, texture, bare.quads.data(), int(bare.quads.size()),
                                   bare.indices.data(), int(bare.indices.size()));
                SDL_RenderFlush(renderer);
            });
        live += double(system.simulation.Particles().size());
        bareLive += double(bare.particles.size());
        ++frames;
        SDL_RenderClear(renderer);
    }
    timing.Report(state);
    state.counters["particles"] = live / double(frames);
    state.counters["bare_particles"] = bareLive / double(frames);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    SDL_DestroyTexture(texture);
    system.ReleaseTexture();
    g_renderDevice = nullptr;
}
BENCHMARK(BM_UpdateAndDraw4096Particles)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
