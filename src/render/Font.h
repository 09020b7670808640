#pragma once
// One font of the game: its glyph atlas, drawn as textured quads in view pixels, 50 glyphs to a
// draw call. A font is made from a row of the font table (face name, size in points at 96 dots
// per inch, style and effect flags) and gets its atlas once, when a text first needs it: its
// glyphs are rasterised, uploaded to rows of a glyph page (its own, or one shared with other
// fonts) and their bitmaps freed (on a device that prefers colours baked, their coverage is kept
// to bake from, see GlyphTints). After a device reset the glyphs are rasterised again.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/Text.h"
#include "render/GlyphAtlas.h"
#include "render/GlyphTints.h"

class FontFaces;
class GlyphPage;

enum FontFlag : std::uint32_t {
    kFontBold = 1,
    kFontItalic = 2,
    kFontDepthTest = 4,  // kept for the data model; the 2D device draws without depth
    kFontShadow = 8,
    kFontOutline = 16,
};

enum class AtlasResult { Ok = 0, NoFace, BadSize, RasterFailed, NoTexture };

struct TextExtent {
    int width = 0, height = 0;
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

class Font {
public:
    static constexpr int kGlyphsPerBatch = 50;

    // Stores the description; nothing else is made yet.
    Font(WStringView faceName, std::int32_t size, std::uint32_t flags);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Rasterises the glyphs of the best matching face and uploads them to a page of their own.
    // The faces must outlive the font (a device reset rasterises again).
    AtlasResult CreateAtlas(RenderDevice& device, const FontFaces& faces);
    // Only the rasterising: the glyphs wait for PlaceAtlas (ShareGlyphPages) or
    // RestoreDeviceObjects.
    AtlasResult RasteriseGlyphs(RenderDevice& device, const FontFaces& faces);
    // The atlas rows the waiting glyphs take; 0 when none wait.
    int WaitingRows() const;
    // Uploads the waiting glyphs to the page's rows from top on and frees their bitmaps; false
    // (the glyphs still waiting) when the page has no texture or the upload fails.
    bool PlaceAtlas(std::shared_ptr<GlyphPage> page, int top);
    // A font without an atlas (after ReleaseDeviceObjects) rasterises its glyphs again, to wait
    // for a page; false when it has an atlas, glyphs waiting, or nothing to rasterise from.
    bool RasteriseGlyphsAgain();
    // The draw batch, and the atlas while the device has it: a font without one rasterises its
    // glyphs again (a device reset loses every texture) and places them on a page of its own.
    bool RestoreDeviceObjects();
    void ReleaseDeviceObjects();
    void DeleteAtlas();

    // Decides which characters get a quad; the others still take their space.
    using GlyphFilter = bool (*)(char16_t c);

    // False without a device (no atlas or no batch). Text in a colour draws from the glyphs
    // baked in it where the device prefers so, unless told to modulate (tools drawing in many
    // passing colours, which are to leave the game's glyph memory as it was).
    bool DrawText(float x, float y, std::uint32_t argb, WStringView text,
                  GlyphFilter only = nullptr, bool mayBake = true);
    TextExtent MeasureText(WStringView text) const;

    WStringView FaceName() const { return faceName_.view(); }
    std::int32_t Size() const { return size_; }
    std::uint32_t Flags() const { return flags_; }
    // The em height the face is rasterised at: size x 96 / 72, rounded half away from zero.
    int PixelSize() const;
    float LineHeight() const;
    float TextScale() const { return textScale_; }
    // The page the glyphs were placed on (0 by 0 and no texture before that).
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    TextureId Atlas() const;
    // The page the glyphs were placed on; null before that and after ReleaseDeviceObjects.
    const std::shared_ptr<GlyphPage>& Page() const { return page_; }
    const GlyphSpacing& Spacing(int slot) const { return spacing_[slot]; }
    const GlyphTexRect& TexCoords(int slot) const { return texCoords_[slot]; }
    // The rows of the line's cell that the ink of its characters covers (top equals bottom when
    // none has ink).
    GlyphInk InkOf(WStringView line) const;
    // The colours the font's glyphs are baked in now.
    int BakedColours() const { return tints_.BakedColours(); }

private:
    void AppendGlyph(float x, float y, float w, float h, Color color, GlyphTexRect tex);
    void FlushBatch();
    // Chooses the texture the text's glyphs are drawn from and the vertex colour.
    Color ChooseTexture(std::uint32_t argb, WStringView text, bool mayBake);
    // The font's rows, from the top of its own, that the text's glyphs reach down to.
    int RowsReached(WStringView text) const;
    AtlasResult Rasterise();
    AtlasResult RasteriseFrom(FontFace& face, const GlyphSynthesis& synthesis);

    FixedWString<80> faceName_;
    std::int32_t size_;
    std::uint32_t flags_;
    RenderDevice* device_ = nullptr;
    const FontFaces* faces_ = nullptr;     // kept for rasterising again after a device reset
    std::unique_ptr<GlyphAtlas> waiting_;  // rasterised glyphs not yet on a page
    std::shared_ptr<GlyphPage> page_;
    int pageTop_ = 0;  // the first row of the font's glyphs on its page
    // The software device copies each glyph's quad as a rectangle, one texel a pixel, so a quad
    // cut to the glyph's ink rows shows the same pixels.
    bool copiesOneTexelAPixel_ = false;
    GlyphTints tints_;
    std::array<GlyphSpacing, kGlyphSlotCount> spacing_{};
    int atlasWidth_ = 0, atlasHeight_ = 0;
    float textScale_ = 1.0f;
    std::array<GlyphTexRect, kGlyphSlotCount> texCoords_{};
    std::array<GlyphInk, kGlyphSlotCount> ink_{};
    std::vector<Vertex> batch_;  // capacity of kGlyphsPerBatch quads while device objects exist
    // The texture the batch draws from, and the rows of its texture coordinates: those of the
    // page, or of the glyphs baked in the text's colour (v on the page times vScale plus vShift).
    TextureId batchTexture_ = kNoTexture;
    float vScale_ = 1.0f, vShift_ = 0.0f;
    bool batchReady_ = false;
};
