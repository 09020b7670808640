#pragma once
// The game's fonts and text colours, and the text operations every panel and screen uses: draw
// at a point with the font's shadow or outline, draw inside a rectangle with alignment and word
// wrapping, and measure. Font and colour indices select entries of the font table; an alpha of
// 255 keeps the colour's own alpha, any other alpha caps it and leaves shadows and outlines out.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/RenderDevice.h"
#include "platform/Text.h"
#include "render/Font.h"
#include "render/FontFaces.h"
#include "render/FontTable.h"

struct TextRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

enum TextLayoutFlag : std::uint32_t {
    kTextCentreX = 0x1,  // ignored with kTextRight
    kTextRight = 0x2,
    kTextCentreY = 0x4,  // ignored with kTextBottom
    kTextBottom = 0x8,
    kTextTight = 0x100,    // each following line 0.7 line heights below the previous one
    kTextSymbols = 0x800,  // each line drawn again with only its symbol characters
};

struct WrappedText {
    int lines = 1;
    int width = 0;   // the widest line
    int height = 0;  // the whole block
    friend bool operator==(const WrappedText&, const WrappedText&) = default;
};

class GuiText {
public:
    static constexpr int kShadowColour = 2;  // also the colour of outlines

    // Takes the faces and the font rows. Each font is made when a text first asks for it
    // (FontAt): its glyphs, placed in the free rows of a glyph page of fonts made before it or
    // on a page of its own, then its device objects; a font that fails either leaves its slot
    // empty. The start so draws its first frame without rasterising faces it does not show.
    void LoadFonts(RenderDevice& device, FontFaces faces, const FontTable& table);
    // The same with the game's font files and "text\font.txt" from the archives.
    void LoadGameFonts(RenderDevice& device);

    // Null for an empty slot or an index outside 0..10. Makes the font on its first use; while
    // the device objects are released a font not made yet stays so (and measures nothing).
    Font* FontAt(int index) const;
    // 0 for an index outside 0..6 or a colour the table did not fill.
    std::uint32_t Colour(int index) const;

    void DrawTextAt(int font, float x, float y, int colour, WStringView text, int alpha);
    // The number of lines drawn.
    int DrawTextInRect(int font, const TextRect& rect, int colour, WStringView text, int alpha,
                       std::uint32_t flags);
    TextExtent MeasureTextIn(int font, WStringView text) const;
    // The layout DrawTextInRect would draw; the vertical and horizontal flags do not matter.
    WrappedText MeasureWrapped(int font, const TextRect& rect, WStringView text,
                               std::uint32_t flags) const;

    // The pages go with the device; restoring rasterises every font made so far again and
    // shares new pages.
    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();

private:
    void MakeFont(std::size_t slot) const;
    void PlaceOnPages(Font& font) const;
    void ShareAtlases();
    // Splits the text into words at spaces and hands each line of words that fits to
    // sink(line, width). Nothing is allocated once its line buffer has grown (text is drawn
    // every frame).
    template <class Sink>
    static void WrapWords(const Font& font, WStringView text, int maxWidth, Sink&& sink);
    struct Block {
        WrappedText measured;
        float step = 0;  // from one line's top to the next one's
    };
    static Block LayOut(const Font& font, const TextRect& rect, WStringView text,
                        std::uint32_t flags);
    void DrawLine(int font, int x, int y, int colour, WStringView line, int alpha,
                  std::uint32_t flags);
    void DrawTextFiltered(int font, float x, float y, int colour, WStringView text, int alpha,
                          Font::GlyphFilter only);
    // Traces the first text shown in the run with the missing-key fallback in it.
    void NoteMissingKey(WStringView text);

    RenderDevice* device_ = nullptr;
    FontFaces faces_;
    // Made on first use, so changed by the const measuring too.
    mutable std::array<std::unique_ptr<Font>, kFontSlotCount> fonts_;
    mutable std::array<bool, kFontSlotCount> made_{};
    bool released_ = false;
    bool missingKeyShown_ = false;
    std::array<std::uint32_t, kTextColourCount> colours_{};
};
