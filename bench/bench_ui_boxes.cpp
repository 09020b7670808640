// A box's share of a frame: a scene's pictures drawn with the yes/no message box open over them
// (its panel, the wrapped question and both buttons, one under the mouse) against the same scene
// drawn without it, measured in turns within one benchmark so that the machine's noise hits
// both alike. The counters: box_ms (the frame with it), bare_ms (the frame without), ratio.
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
#include "EngineVsBare.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/ImageEncode.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "ui/Box.h"

namespace {

namespace fs = std::filesystem;

const char* kTexts =
    "key\ttext\r\n"
    "quit\tDo you really want to leave the game now? Your progress is kept.\r\n";

const char* kFonts =
    "face\tsize\tstyle\teffect\r\n"
    "DejaVu Sans\t14\tbold\tshadow\r\n"
    "255\t240\t228\t196\r\n";

// A data folder of the scene's and the box's pictures, the texts and a font.
fs::path MakeData() {
    const fs::path folder = fs::path(KELDMOOR_BINARY_DIR) / "bench-runs" / "ui-boxes";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    WritePicture(folder, "scenes\\bench\\back.png", 800, 600, 0xFF304860u);
    for (int i = 0; i < 20; ++i)
        WritePicture(folder, "scenes\\bench\\thing" + std::to_string(i) + ".png", 64, 64,
                     0xC0806040u);
    WritePicture(folder, "interface\\buttonbox.png", 440, 250, 0xF0402818u);
    for (const char* button : {"yes", "yes_over", "no", "no_over"})
        WritePicture(folder, std::string("interface\\") + button + ".png", 120, 46, 0xE0604020u);
    const fs::path fonts = "/usr/share/fonts/truetype/dejavu";
    WriteArchive(folder / "data" / "interface.dat",
                 {ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans-Bold.ttf",
                                          fonts / "DejaVuSans-Bold.ttf")});
    WriteArchive(
        folder / "data" / "text.dat",
        {ArchiveSource::FromBytes(u"text\\interface.txt", EncodeUtf16TextFile(Utf8ToUtf16(kTexts))),
         ArchiveSource::FromBytes(u"text\\font.txt", EncodeUtf16TextFile(Utf8ToUtf16(kFonts)))});
    return folder;
}

void BM_FrameWithAnOpenBox(benchmark::State& state) {
    const fs::path folder = MakeData();
    g_app.dataFolder = folder;
    std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (!window) return;
    g_renderDevice = &window->Device();
    {
        ArchiveManager archives(folder);
        GuiServices services;
        g_guiServices = &services;
        services.interfaceTexts.LoadInterfaceTexts();
        services.text.LoadGameFonts(window->Device());

        std::vector<std::unique_ptr<Object2D>> scene;
        scene.push_back(LoadBoxPicture(u"scenes\\bench\\back.png"));
        for (int i = 0; i < 20; ++i) {
            scene.push_back(LoadBoxPicture(FormatWide(u"scenes\\bench\\thing%d.png", {i})));
            scene.back()->position = {float(60 + (i % 5) * 140), float(60 + (i / 5) * 130), 0};
        }

        Box box;
        box.open(0, u"quit");  // yes and no
        box.update(1);         // past its fade-in
        g_app.mouseX = static_cast<float>(box.buttonRects[0].left + 5);
        g_app.mouseY = static_cast<float>(box.buttonRects[0].top + 5);

        RenderDevice& device = window->Device();
        SDL_Renderer* renderer = window->Device().Renderer();
        const auto drawScene = [&] {
            device.Clear(Color::FromArgb(0xFF000000u));
            for (auto& picture : scene) picture->Draw();
        };
        EngineVsBare timing("ms", "box");
        for (auto _ : state) {
            timing.InTurns(
                [&] {
                    drawScene();
                    box.update(0.016f);
                    box.draw();
                    SDL_RenderFlush(renderer);
                },
                [&] {
                    drawScene();
                    SDL_RenderFlush(renderer);
                });
        }
        timing.Report(state);
        g_guiServices = nullptr;
    }
    g_renderDevice = nullptr;
}

BENCHMARK(BM_FrameWithAnOpenBox)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
