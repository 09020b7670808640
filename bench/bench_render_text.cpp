// Text costs, each against a bare program doing the same work in the same run, with FreeType and
// SDL's renderer alone; drawn by the software renderer in an offscreen window, or with
// KELDMOOR_BENCH_RENDERER=opengl by the accelerated renderer, without vsync (see BenchWindow.h):
// - start-up: the atlases of 11 fonts (faces opened from bytes, 480 glyphs each rasterised, laid
//   out and uploaded) against opening the same faces, rasterising the same glyphs with the same
//   synthesised styles, packing them in rows and uploading one texture a font;
// - a frame of 2000 glyphs through the text drawing (layout, 50-glyph batches) against a bare
//   program that lays the same lines out from its own glyph metrics and draws its own quads from
//   its own atlas, one SDL_RenderGeometry call a line.
// Counters: engine_ms and bare_ms per iteration, ratio = engine / bare, and vsync (0: the
// renderer presents without waiting for the display).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "BenchWindow.h"
#include "EngineVsBare.h"
#include "platform/SdlRenderDevice.h"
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

struct FontRowSpec {
    const char16_t* face;
    int size;
    std::uint32_t flags;
};

// Eleven fonts of the sizes and styles a game's table holds.
constexpr FontRowSpec kElevenFonts[] = {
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

FontTable ElevenFonts() {
    FontTable table;
    for (const FontRowSpec& row : kElevenFonts)
        table.fonts.push_back({row.face, row.size, row.flags});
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

// The bare program's side: FreeType and SDL only.
class BareFonts {
public:
    explicit BareFonts(const FontFiles& files) {
        FT_Init_FreeType(&library_);
        for (const auto* bytes : {&files.sans, &files.bold, &files.serif}) {
            FT_Face face = nullptr;
            FT_New_Memory_Face(library_, bytes->data(), static_cast<FT_Long>(bytes->size()), 0,
                               &face);
            faces_.push_back(face);
        }
    }
    ~BareFonts() {
        for (FT_Face face : faces_) FT_Done_Face(face);
        FT_Done_FreeType(library_);
    }
    BareFonts(const BareFonts&) = delete;
    BareFonts& operator=(const BareFonts&) = delete;

    struct Glyph {
        int left = 0, advance = 0;
        SDL_Rect cell{};  // in the atlas
    };
    struct Atlas {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0, line = 0;
        std::array<Glyph, 512> glyphs{};
    };

    // The glyphs of the characters 32 to 255 and 1000 to 1255, packed in rows 1024 wide, as one
    // texture as tall as its rows.
    Atlas Make(SDL_Renderer* renderer, const FontRowSpec& row) {
        const bool serif = row.face[8] == u'S' && row.face[9] == u'e';
        const bool bold = (row.flags & kFontBold) != 0;
        FT_Face face = serif ? faces_[2] : bold ? faces_[1] : faces_[0];
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>((row.size * 96 + 36) / 72));
        const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
        Atlas atlas;
        atlas.width = 1024;
        atlas.line = ascender - static_cast<int>(face->size->metrics.descender >> 6);
        coverage_.assign(std::size_t(1024) * 1024, 0);
        int x = 0, y = 0;
        for (int slot = 32; slot < 512; ++slot) {
            const FT_ULong c = slot < 256 ? FT_ULong(slot) : FT_ULong(slot + 744);
            FT_Load_Char(face, c, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
            if (row.flags & kFontItalic) FT_GlyphSlot_Oblique(face->glyph);
            if (serif && bold) FT_GlyphSlot_Embolden(face->glyph);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
            if (x + w > 1024) {
                x = 0;
                y += atlas.line + 1;
            }
            const int top = y + ascender - face->glyph->bitmap_top;
            for (int r = 0; r < h; ++r)
                for (int col = 0; col < w; ++col)
                    if (top + r >= y && top + r < std::min(y + atlas.line, 1024))
                        coverage_[std::size_t(top + r) * 1024 + x + col] =
                            bitmap.buffer[r * bitmap.pitch + col];
            atlas.glyphs[slot] = {face->glyph->bitmap_left,
                                  static_cast<int>(face->glyph->advance.x >> 6),
                                  {x, y, w, atlas.line}};
            x += w + 1;
        }
        atlas.height = std::min(y + atlas.line, 1024);
        texels_.resize(std::size_t(1024) * atlas.height);
        for (std::size_t i = 0; i < texels_.size(); ++i)
            texels_[i] = coverage_[i] ? (std::uint32_t(coverage_[i]) << 24) | 0xFFFFFFu : 0;
        atlas.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, 1024, atlas.height);
        SDL_UpdateTexture(atlas.texture, nullptr, texels_.data(), 1024 * 4);
        SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
        return atlas;
    }

private:
    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
    std::vector<std::uint8_t> coverage_;
    std::vector<std::uint32_t> texels_;
};

SDL_Renderer* RendererOf(GameWindow& window) {
    return static_cast<SdlRenderDevice&>(window.Device()).Renderer();
}

void BM_ElevenAtlasesAtStartUp(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    RenderDevice& device = window->Device();
    const FontFiles files;
    const FontTable table = ElevenFonts();
    EngineVsBare timing("ms");
    for (auto _ : state) {
        // The textures go outside the timing.
        auto text = std::make_unique<GuiText>();
        timing.Engine([&] { text->LoadFonts(device, OpenFaces(files), table); });
        benchmark::DoNotOptimize(text->FontAt(10));
        text.reset();
        std::vector<SDL_Texture*> textures;
        timing.Bare([&] {
            BareFonts bare(files);
            for (const FontRowSpec& row : kElevenFonts)
                textures.push_back(bare.Make(RendererOf(*window), row).texture);
        });
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }
    timing.Report(state);
}
BENCHMARK(BM_ElevenAtlasesAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

// 40 lines of 50 glyphs make the 2000 glyphs of a frame.
const char16_t kLine[] = u"The quick brown fox jumps over the lazy dog, again and again!";
constexpr int kLines = 40;

// The bare frame's quads of one line: corners in the order SDL's renderers copy as rectangles.
void BareLine(const BareFonts::Atlas& atlas, float x, float y, std::vector<SDL_Vertex>& vertices,
              std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    for (const char16_t* c = kLine; *c; ++c) {
        const BareFonts::Glyph& g = atlas.glyphs[*c];
        const float left = x + static_cast<float>(g.left);
        x += static_cast<float>(g.advance);
        if (*c == u' ') continue;
        const SDL_Rect& r = g.cell;
        const float u0 = r.x / w, v0 = r.y / h, u1 = (r.x + r.w) / w, v1 = (r.y + r.h) / h;
        const SDL_Color white{255, 255, 255, 255};
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{left, y}, white, {u0, v0}});
        vertices.push_back({{left + r.w, y}, white, {u1, v0}});
        vertices.push_back({{left + r.w, y + r.h}, white, {u1, v1}});
        vertices.push_back({{left, y + r.h}, white, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
}

void BM_TwoThousandGlyphsAFrame(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    RenderDevice& device = window->Device();
    SDL_Renderer* renderer = RendererOf(*window);
    const FontFiles files;
    FontTable table;
    table.fonts.push_back({u"DejaVu Sans", 12, 0});
    table.colours = {0xFFFFFFFF};
    GuiText text;
    text.LoadFonts(device, OpenFaces(files), table);
    BareFonts bareFonts(files);
    const BareFonts::Atlas atlas = bareFonts.Make(renderer, kElevenFonts[1]);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(400);
    indices.reserve(600);
    int glyphs = 0;

    EngineVsBare timing("ms");
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                device.Clear({0, 0, 0, 255});
                for (int i = 0; i < kLines; ++i)
                    text.DrawTextAt(0, 4, 14.0f * static_cast<float>(i), 0, kLine, 255);
                device.Present();
            },
            [&] {
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                glyphs = 0;
                for (int i = 0; i < kLines; ++i) {
                    BareLine(atlas, 4, 14.0f * static_cast<float>(i), vertices, indices);
                    SDL_RenderGeometry(renderer, atlas.texture, vertices.data(),
                                       static_cast<int>(vertices.size()), indices.data(),
                                       static_cast<int>(indices.size()));
                    glyphs += static_cast<int>(indices.size() / 6);
                }
                SDL_RenderPresent(renderer);
            });
    }
    SDL_DestroyTexture(atlas.texture);
    state.counters["glyphs"] = glyphs;
    state.counters["vsync"] = static_cast<SdlRenderDevice&>(device).PresentsWithVsync();
    timing.Report(state);
}
BENCHMARK(BM_TwoThousandGlyphsAFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
