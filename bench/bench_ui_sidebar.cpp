// The sidebar's share of a frame: a scene's pictures drawn with the sidebar over them (a full
// inventory, the hint counter and prompt open, the found gems) against the same scene drawn
// without it, measured in turns within one benchmark so that the machine's noise hits both
// alike. The counters: sidebar_ms (the frame with it), bare_ms (the frame without), ratio.
// Two kinds of scene: a synthetic one with solid pictures, and hidden-object scenes of the
// built demo game with the demo's own sidebar pictures (build the demo first).
//
// The window: see BenchWindow.h.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchWindow.h"
#include "DemoScene.h"
#include "EngineVsBare.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/ImageEncode.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/HiddenItem.h"
#include "scene/Screen.h"
#include "script/GameState.h"
#include "ui/Box.h"
#include "ui/Sidebar.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 10;  // the grid's rows down to the level clock

// Adjacent literals join into one string, so a row ends only at \r\n and its two columns are split
// by a tab.
const char* kTexts =
    "key\ttext\r\n"
    "inv1\tItems\r\n"
    "hints\t%d hints\r\n"
    "hintask1\tShape (1)\r\n"
    "hintask2\tPicture (3)\r\n"
    "hintask3\tSparkle (5)\r\n";

// The source lines here do not match the table's rows: counted by \r\n there is a header, seven
// font rows and then six rows of four numbers.
const char* kFonts =
    "face\tsize\tstyle\teffect\r\n"
    "DejaVu Sans\t10\tregular\tnone\r\nDejaVu Sans\t10\tregular\tnone\r\nDejaVu "
    "Sans\t10\tregular\tnone\r\n"
    "DejaVu Sans\t10\tregular\tnone\r\nDejaVu Sans\t10\tregular\tnone\r\nDejaVu "
    "Sans\t11\tregular\tshadow\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "255\t255\t255\t255\r\n255\t250\t210\t90\r\n255\t10\t10\t30\r\n255\t150\t220\t255\r\n"
    "255\t200\t200\t200\r\n255\t120\t90\t60\r\n";

// A data folder of the scene's and the sidebar's pictures, the texts and a font.
fs::path MakeData() {
    const fs::path folder = fs::path(KELDMOOR_BINARY_DIR) / "bench-runs" / "ui-sidebar";
    // Clears what an earlier run left, so the pictures and archives read below are those written
    // by this call.
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    WritePicture(folder, "scenes\\bench\\back.png", 800, 600, 0xFF304860u);
    WritePicture(folder, "scenes\\bench\\frame.png", 185, 600, 0xFF302010u);
    for (int i = 0; i < 20; ++i)
        WritePicture(folder, "scenes\\bench\\thing" + std::to_string(i) + ".png", 64, 64,
                     0xC0806040u);
    WritePicture(folder, "scenes\\sidebar\\hintbox_ask.png", 260, 96, 0xFF403020u);
    WritePicture(folder, "scenes\\sidebar\\hintbox_credit.jpg", 140, 30, 0xFF602020u);
    for (int gem = 1; gem <= 8; ++gem)
        WritePicture(folder, "scenes\\sidebar\\gem" + std::to_string(gem) + ".png", 24, 24,
                     0xFF40A0E0u);
    // The benchmark adds items named item0 to item9, so the names here and kItems have to stay in
    // step with that loop.
    for (int i = 0; i < kItems; ++i)
        WritePicture(folder, "inventory\\item" + std::to_string(i) + "_48.png", 48, 48,
                     0xFFE0C060u);
    const fs::path fonts = "/usr/share/fonts/truetype/dejavu";
    // The font comes from the system's folder, so the DejaVu fonts must be installed at that path.
    WriteArchive(
        folder / "data" / "interface.dat",
        {ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans.ttf", fonts / "DejaVuSans.ttf")});
    WriteArchive(
        folder / "data" / "text.dat",
        {ArchiveSource::FromBytes(u"text\\interface.txt", EncodeUtf16TextFile(Utf8ToUtf16(kTexts))),
         ArchiveSource::FromBytes(u"text\\font.txt", EncodeUtf16TextFile(Utf8ToUtf16(kFonts)))});
    return folder;
}

class LevelScreen : public Screen {};

// The frames in turns, with the data folder's archives open and its texts and fonts loaded: the
// scene (`drawScene` clears and draws it) with the sidebar over it, holding the items named
// (shown dimmed, as in any hidden-object level), the hint prompt open on `hinted` and the eight
// gems found, against the scene alone.
template <class DrawScene>
void RunSidebarFrames(benchmark::State& state, GameWindow& window,
                      const std::vector<WString>& items, HiddenItem& hinted,
                      DrawScene&& drawScene) {
    GameState gameState;
    GuiServices services;
    g_guiServices = &services;
    services.interfaceTexts.LoadInterfaceTexts();
    services.text.LoadGameFonts(window.Device());
    LevelScreen screen;
    screen.kind = Screen::kHiddenObjectLevel;
    screen.showsHintCounter = true;
    g_currentScreen = &screen;

    Sidebar sidebar;
    for (const WString& item : items) sidebar.addItem(item);
    sidebar.panel = kItemsPanel;
    gameState.setTag(u"hint_count", 9);
    for (int gem = 1; gem <= 8; ++gem) gameState.setTag(FormatWide(u"gem%d_found", {gem}), 0);
    sidebar.RequestHint(hinted, 300);
    g_app.mouseX = 500, g_app.mouseY = 300;

    SDL_Renderer* renderer = window.Device().Renderer();
    EngineVsBare timing("ms", "sidebar");
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                drawScene();
                sidebar.update(0.016f);
                sidebar.draw();
                SDL_RenderFlush(renderer);
            },
            [&] {
                drawScene();
                SDL_RenderFlush(renderer);
            });
    }
    timing.Report(state);
    g_currentScreen = nullptr;
    g_guiServices = nullptr;
}

// A synthetic scene: a solid background, 20 things of 64 x 64 at alpha 0xC0 and a solid panel;
// the sidebar's pictures and items solid and opaque.
void BM_FrameWithTheSidebar(benchmark::State& state) {
    const fs::path folder = MakeData();
    g_app.dataFolder = folder;
    std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (!window) return;
    g_renderDevice = &window->Device();
    {
        ArchiveManager archives(folder);
        std::vector<std::unique_ptr<Object2D>> scene;
        scene.push_back(LoadBoxPicture(u"scenes\\bench\\back.png"));
        for (int i = 0; i < 20; ++i) {
            scene.push_back(LoadBoxPicture(FormatWide(u"scenes\\bench\\thing%d.png", {i})));
            scene.back()->position = {float(200 + (i % 5) * 110), float(60 + (i / 5) * 130), 0};
        }
        scene.push_back(LoadBoxPicture(u"scenes\\bench\\frame.png"));
        std::vector<WString> items;
        for (int i = 0; i < kItems; ++i) items.push_back(FormatWide(u"item%d", {i}));
        HiddenItem hinted;
        RenderDevice& device = window->Device();
        RunSidebarFrames(state, *window, items, hinted, [&] {
            device.Clear(Color::FromArgb(0xFF000000u));
            for (auto& picture : scene) picture->Draw();
        });
    }
    g_renderDevice = nullptr;
}

// A hidden-object scene of the demo game as the game draws it (its background, the sidebar's
// panel, 22 items, its front layer and back button; see DemoScene.h), with the demo's own
// sidebar pictures, fonts and texts, ten of the demo's inventory items and the hint prompt open
// on the scene's first item, against that scene alone.
void BM_FrameWithTheSidebarInADemoScene(benchmark::State& state, const char16_t* sceneName) {
    g_app.dataFolder = kDemoGame;
    std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (!window) return;
    g_renderDevice = &window->Device();
    {
        ArchiveManager archives(kDemoGame);
        Scene scene;
        const ScopedGlobal<Scene> current(g_currentScene, &scene);
        if (!LoadDemoScene(scene, sceneName)) {
            state.SkipWithError("the demo's scene does not load (build the demo)");
        } else {
            auto* hinted = static_cast<HiddenItem*>(scene.FindNthOfKind(1, kTagHiddenItem));
            const std::vector<WString> items = {u"key",    u"mallet", u"oil",    u"prism",
                                                u"trowel", u"geode",  u"knight", u"chunk1",
                                                u"chunk2", u"chunk3"};
            RenderDevice& device = window->Device();
            RunSidebarFrames(state, *window, items, *hinted, [&] {
                device.Clear(Color::FromArgb(0xFF000000u));
                scene.Draw();
            });
        }
        scene.objects.reset();
    }
    g_renderDevice = nullptr;
}

BENCHMARK(BM_FrameWithTheSidebar)->Unit(benchmark::kMillisecond)->MinTime(3);
// The demo's eleven hidden-object scenes have the same layers; the belfry's bare frame is their
// median, the quay's the lightest (0.335 ms against the belfry's 0.348 and the heaviest's 0.361).
BENCHMARK_CAPTURE(BM_FrameWithTheSidebarInADemoScene, belfry, u"n5_belfry")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_FrameWithTheSidebarInADemoScene, quay, u"n4_quay")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
