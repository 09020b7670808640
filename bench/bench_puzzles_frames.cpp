// A frame of each puzzle against the same scene without its screen, both measured in turns
// within one benchmark; the ratio minus one is the puzzle's own share of the frame. Each frame
// updates and draws the scene, and the puzzle frame also runs the screen's update and draw:
//
// - BM_GemsDrag: a gem dragged in circles over a board of 16 gems and 16 sockets;
// - BM_TornLetterDrag: a piece dragged in circles among 20 pieces;
// - BM_PaintingsSwap: swaps of two paintings sliding one after the other;
// - BM_FigurinesFrame: five knights drawn on their pedestals (by the scene in the frame without
//   the screen).
//
// heap_allocs and bare_heap_allocs count the allocations of the frames after the first, with and
// without the screen: the difference is the puzzle's own (none is the goal).
// The window: see BenchWindow.h.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "ScreenFrames.h"
#include "platform/ImageEncode.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "puzzles/DraggedPicture.h"
#include "puzzles/FigurinesScreen.h"
#include "puzzles/GemsScreen.h"
#include "puzzles/PaintingsScreen.h"
#include "puzzles/TornLetterScreen.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

namespace fs = std::filesystem;

// The data folder, the window, the game state, the queue and the current scene of one run.
class PuzzleBench {
public:
    explicit PuzzleBench(benchmark::State& state, const char* what) {
        folder_ = fs::path(KELDMOOR_BINARY_DIR) / "bench-runs" / "puzzles" / what;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        g_app.dataFolder = folder_;
        window = OpenBenchWindow(state);
        if (window)
            deviceGlobal_ =
                std::make_unique<ScopedGlobal<RenderDevice>>(g_renderDevice, &window->Device());
    }
    ~PuzzleBench() { scene.objects.reset(); }

    // A picture file of one colour with a soft round edge, and a shown object of it.
    Object2D& Add(const std::string& name, int width, int height, std::uint32_t rgb, float x,
                  float y) {
        const fs::path file = folder_ / name;
        if (!fs::exists(file)) {
            std::vector<std::uint32_t> argb(std::size_t(width) * std::size_t(height));
            for (int py = 0; py < height; ++py)
                for (int px = 0; px < width; ++px) {
                    const int dx = 2 * px - width, dy = 2 * py - height;
                    const bool inside = dx * dx * height * height + dy * dy * width * width <
                                        width * width * height * height;
                    argb[std::size_t(py * width + px)] = (inside ? 0xFF000000u : 0) | rgb;
                }
            WritePngFile(file, argb.data(), width, height);
        }
        auto* picture = static_cast<Object2D*>(scene.objects->Append(std::make_unique<Object2D>()));
        picture->SetName(Wide(name));
        picture->position = {x, y, 0};
        picture->enabled = true;
        return *picture;
    }
    void AddBackground() { Add("background.png", 800, 600, 0x403028, 0, 0).position.z = -1000; }

    // Frames with and without the screen in turns; `input` runs before each puzzle frame and
    // `prepare` (when given) before each frame of either kind.
    void Run(benchmark::State& state, Screen& screen, const std::function<void(long frame)>& input,
             const std::function<void(bool puzzle)>& prepare = {}) {
        RunScreenFrames(state, window->Device(), scene, screen, "puzzle", input, prepare);
    }

    // The pointer moves along a circle around the point, one step a frame.
    static void Circle(PixelPoint centre, long frame) {
        g_app.mouseX = float(centre.x) + 80.0f * std::cos(float(frame) * 0.05f);
        g_app.mouseY = float(centre.y) + 60.0f * std::sin(float(frame) * 0.05f);
    }

    std::unique_ptr<GameWindow> window;
    GameState gameState;
    EventQueue queue;
    Scene scene;

private:
    fs::path folder_;
    std::unique_ptr<ScopedGlobal<RenderDevice>> deviceGlobal_;
    ScopedGlobal<Scene> sceneGlobal_{g_currentScene, &scene};
};

void BM_GemsDrag(benchmark::State& state) {
    PuzzleBench bench(state, "gems");
    if (!bench.window) return;
    bench.AddBackground();
    for (int g = 0; g < GemBoard::kCount; ++g)
        bench.Add("gem" + std::to_string(g) + ".png", 40, 40,
                  0x2040C0u + 0x300000u * std::uint32_t(g / 4), 200.0f + 60 * float(g % 8),
                  430.0f + 60 * float(g / 8));
    for (int s = 0; s < GemBoard::kCount; ++s) {
        const PixelPoint c = GemBoard::SocketCorner(s);
        auto* socket =
            static_cast<Hotspot*>(bench.scene.objects->Append(std::make_unique<Hotspot>()));
        socket->hitRect = {c.x, c.y, c.x + 40, c.y + 40};
        socket->enabled = true;
    }
    GemsScreen screen;
    const PixelPoint start = CentreOf(*screen.Gem(5));
    screen.OnLeftDown(start.x, start.y);
    bench.Run(state, screen, [](long frame) { PuzzleBench::Circle({450, 200}, frame); });
}
BENCHMARK(BM_GemsDrag)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_TornLetterDrag(benchmark::State& state) {
    PuzzleBench bench(state, "letter");
    if (!bench.window) return;
    bench.AddBackground();
    for (int k = 1; k <= LetterPieces::kCount; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "piece%02d.png", k);
        bench.Add(name, 100, 100, 0xE0D0B0u - 0x050505u * std::uint32_t(k), 0, 0);
    }
    TornLetterScreen screen;
    const PixelPoint start = CentreOf(*screen.PieceObjects()[0]);
    screen.OnLeftDown(start.x, start.y);
    bench.Run(state, screen, [](long frame) { PuzzleBench::Circle({490, 300}, frame); });
}
BENCHMARK(BM_TornLetterDrag)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PaintingsSwap(benchmark::State& state) {
    PuzzleBench bench(state, "paintings");
    if (!bench.window) return;
    bench.AddBackground();
    for (int p = 1; p <= PaintingFrames::kCount; ++p)
        bench.Add("painting" + std::to_string(p) + ".png", 110, 140,
                  0x806040u + 0x101010u * std::uint32_t(p), 0, 0);
    PaintingsScreen screen;
    bench.Run(state, screen, [&screen](long) {
        if (screen.Frames().IsSwapping()) return;
        screen.OnLeftDown(270, 20);   // frame 0
        screen.OnLeftDown(560, 370);  // frame 7
    });
}
BENCHMARK(BM_PaintingsSwap)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FigurinesFrame(benchmark::State& state) {
    PuzzleBench bench(state, "figurines");
    if (!bench.window) return;
    bench.AddBackground();
    // Knight k stands on pedestal k: the screen draws it there; without the screen the scene
    // shows it there, so that both frames draw the same pictures.
    std::vector<Object2D*> knights;
    for (int k = 0; k < FigurinePedestals::kCount; ++k) {
        knights.push_back(&bench.Add("knight_" + std::to_string(k + 1) + ".png", 100, 120,
                                     0x8080A0u, float(FigurinePedestals::KnightLeft(k)),
                                     float(FigurinePedestals::kTop)));
        bench.gameState.setTag(Wide("node9_index" + std::to_string(k)), k);
    }
    FigurinesScreen screen;
    bench.Run(
        state, screen, [](long) {},
        [&knights](bool puzzle) {
            for (Object2D* knight : knights) knight->shown = !puzzle;
        });
}
BENCHMARK(BM_FigurinesFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
