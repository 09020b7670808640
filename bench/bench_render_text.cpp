// Text costs, each against a bare program doing the same work in the same run, drawn by the
// software renderer in an offscreen window:
// - start-up: the atlases of 11 fonts (faces opened from bytes, 480 glyphs rasterised and laid
//   out, one 1024 x 1024 texture each) against opening the faces, rasterising the same glyphs
//   with the face alone and creating one empty texture per font;
// - a frame of 2000 glyphs through the text drawing (layout, 50-glyph batches) against the same
//   2000 quads drawn from the atlas in one triangle list.
// Counters: engine_ms and bare_ms per iteration, and ratio = engine / bare.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "BenchWindow.h"
#include "EngineVsBare.h"
#include "platform/RecordingRenderDevice.h"
#include "render/GuiText.h"

namespace {

std::vector<std::uint8_t> ReadFontFile(const char* name) {
    std::ifstream in(std::string("/usr/share/fonts/truetype/dejavu/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FontFiles {
    std::vector<std::uint8_t> sans = ReadFontFile("DejaVuSans.ttf");
    std::vector<std::uint8_t> bold = ReadFontFile("DejaVuSans-Bold.ttf");
    std::vector<std::uint8_t> serif = ReadFontFile("DejaVuSerif.ttf");
};

// Eleven fonts of the sizes and styles a game's table holds.
FontTable ElevenFonts() {
    FontTable table;
    const struct {
        const char16_t* face;
        int size;
        std::uint32_t flags;
    } rows[] = {
        {u"DejaVu Sans", 10, 0},
        {u"DejaVu Sans", 12, kFontShadow},
        {u"DejaVu Sans", 14, kFontBold},
        {u"DejaVu Serif", 16, 0},
        {u"DejaVu Sans", 20, kFontOutline},
        {u"DejaVu Sans", 9, 0},
        {u"DejaVu Sans", 11, kFontItalic},
        {u"DejaVu Serif", 24, kFontBold | kFontShadow},
        {u"DejaVu Sans", 13, 0},
        {u"DejaVu Serif", 18, 0},
        {u"DejaVu Sans", 15, kFontBold},
    };
    for (const auto& row : rows) table.fonts.push_back({row.face, row.size, row.flags});
    table.colours = {0xFFFFFFFF, 0xFFE0D0A0, 0xFF000000};
    return table;
}

FontFaces OpenFaces(const FontFiles& files) {
    FontFaces faces;
    faces.Add(files.sans);
    faces.Add(files.bold);
    faces.Add(files.serif);
    return faces;
}

// The bare start-up: the same glyphs from the face alone, one empty texture per font.
void BareAtlases(RenderDevice& device, const FontFiles& files, const FontTable& table,
                 std::vector<TextureId>& textures) {
    const FontFaces faces = OpenFaces(files);
    GlyphImage glyph;
    for (const FontRow& row : table.fonts) {
        const Font font(row.faceName, row.size, row.flags);
        FontFace* face = faces.Match(row.faceName, false, false).face;
        face->SetPixelSize(static_cast<float>(font.PixelSize()));
        for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
            face->RenderGlyph(CharacterOfSlot(slot), {}, glyph);
            benchmark::DoNotOptimize(glyph.coverage.data());
        }
        textures.push_back(device.CreateTexture(1024, 1024, nullptr));
    }
}

void BM_ElevenAtlasesAtStartUp(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    RenderDevice& device = window->Device();
    const FontFiles files;
    const FontTable table = ElevenFonts();
    EngineVsBare timing("ms");
    for (auto _ : state) {
        // The fonts' textures go when the text goes, outside the timing.
        auto text = std::make_unique<GuiText>();
        timing.Engine([&] { text->LoadFonts(device, OpenFaces(files), table); });
        benchmark::DoNotOptimize(text->FontAt(10));
        text.reset();
        std::vector<TextureId> textures;
        timing.Bare([&] { BareAtlases(device, files, table, textures); });
        for (TextureId t : textures) device.DestroyTexture(t);
    }
    timing.Report(state);
}
BENCHMARK(BM_ElevenAtlasesAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

// 40 lines of 50 glyphs make the 2000 glyphs of a frame.
std::vector<WString> FrameLines() {
    const WString line = u"The quick brown fox jumps over the lazy dog, again and again!";
    std::vector<WString> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(line);
    return lines;
}

void BM_TwoThousandGlyphsAFrame(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    RenderDevice& device = window->Device();
    const FontFiles files;
    FontTable table;
    table.fonts.push_back({u"DejaVu Sans", 12, 0});
    table.colours = {0xFFFFFFFF};
    GuiText text;
    text.LoadFonts(device, OpenFaces(files), table);
    const std::vector<WString> lines = FrameLines();

    // The bare frame draws exactly the quads the text drawing makes, in one list.
    RecordingRenderDevice recorder;
    GuiText recorded;
    recorded.LoadFonts(recorder, OpenFaces(files), table);
    recorder.ClearCalls();
    for (std::size_t i = 0; i < lines.size(); ++i)
        recorded.DrawTextAt(0, 4, 14.0f * i, 0, lines[i], 255);
    std::vector<Vertex> quads;
    for (const RecordedCall* call : recorder.CallsOf(RecordedCallKind::DrawTriangles)) {
        quads.insert(quads.end(), call->vertices.begin(), call->vertices.end());
    }
    const TextureId atlas = text.FontAt(0)->Atlas();

    EngineVsBare timing("ms");
    for (auto _ : state) {
        timing.Engine([&] {
            device.Clear({0, 0, 0, 255});
            for (std::size_t i = 0; i < lines.size(); ++i)
                text.DrawTextAt(0, 4, 14.0f * i, 0, lines[i], 255);
            device.Present();
        });
        timing.Bare([&] {
            device.Clear({0, 0, 0, 255});
            device.DrawTriangles(atlas, quads.data(), static_cast<int>(quads.size()), nullptr, 0,
                                 BlendMode::Alpha, ScaleFilter::Point);
            device.Present();
        });
    }
    state.counters["glyphs"] = static_cast<double>(quads.size() / 6);
    timing.Report(state);
}
BENCHMARK(BM_TwoThousandGlyphsAFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
