#pragma once
// The graphics device as the engine sees it: textures from 32-bit ARGB pixels, textured or
// coloured triangle lists with no, alpha or additive blending, viewport, clip, clear, present and
// read-back. The SDL renderer implements it for the game; a recording device keeps every call
// for tests. Coordinates are view pixels of the 800 x 600 view, drawn without a half-pixel shift.
#include <cstdint>
#include <optional>
#include <vector>

enum class BlendMode : std::uint8_t { None, Alpha, Additive };
enum class ScaleFilter : std::uint8_t { Point, Linear };

// 0 is "no texture": a triangle list drawn with it takes the vertex colours only.
using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    static Color FromArgb(std::uint32_t argb) {
        return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    }
    std::uint32_t ToArgb() const {
        return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Vertex {
    float x = 0, y = 0;  // view pixels
    Color color;         // multiplies the texel (the diffuse tint and opacity)
    float u = 0, v = 0;  // texture coordinates, 0..1
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Pixels are 32-bit ARGB (0xAARRGGBB), rows of width values, top row first.
    virtual TextureId CreateTexture(int width, int height, const std::uint32_t* argb) = 0;
    // Replaces a region of a texture's pixels (the font atlas grows glyph by glyph).
    virtual bool UpdateTexture(TextureId texture, const IntRect& region,
                               const std::uint32_t* argb) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // A triangle list: every three indices (or, without indices, every three vertices) make one
    // triangle. The filter chooses nearest or linear sampling for this draw.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend,
                               ScaleFilter filter) = 0;
    virtual void FillRect(const IntRect& rect, Color color, BlendMode blend) = 0;

    virtual void SetViewport(const IntRect& rect) = 0;
    virtual void SetClipRect(const std::optional<IntRect>& rect) = 0;
    virtual void Clear(Color color) = 0;
    // False when the device was lost during presentation.
    virtual bool Present() = 0;
    // The last drawn frame as ARGB pixels of the 800 x 600 view.
    virtual bool ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height) = 0;

    virtual int MaxTextureWidth() const = 0;
    virtual int MaxTextureHeight() const = 0;

    // How the device's triangle filling samples: the texel, counted from the first, it shows at
    // `pixel` of an upright textured quad with whole-pixel corners whose side is `span` pixels
    // over as many texels (one texel a pixel on most devices). An upright quad whose two
    // triangles meet on the diagonal from its top-left corner shows one texel a pixel everywhere.
    virtual int QuadTexel(int /*span*/, int pixel) const { return pixel; }

    // Whether colour-modulated textures blend much slower than plain ones, so that text is better
    // drawn from copies of its glyphs baked in its colours.
    virtual bool PrefersBakedColours() const { return false; }

    // Whether a plain copy of opaque pixels is much cheaper than blending them, so that a
    // picture's opaque part is better copied without blending.
    virtual bool CopiesFasterThanBlends() const { return false; }

    // A layer: the calls between BeginLayer and EndLayer, which a device may keep as the
    // layer's final pixels. When its draws and every draw under them are the same as the last
    // time the slot's layer was drawn, the device may put those pixels back instead of drawing
    // it; the window's pixels are the same either way. Viewport and clip rectangle changes inside
    // a layer take effect as always. A layer inside another is drawn as part of it. By default
    // the calls are simply carried out.
    virtual void BeginLayer(int /*slot*/, std::uint64_t /*content*/ = 0) {}
    virtual void EndLayer() {}
    // Puts the slot's kept pixels back without the layer's calls being made again, where the
    // device keeps layers and the layer was last begun with `content`: a value, never 0, that its
    // caller derives from everything the calls depend on, so that the same value means the same
    // calls. It must also begin in the same viewport and clip rectangle, its textures must be
    // unchanged and everything drawn under it the same as then. True when it did: the caller
    // makes none of the layer's calls, and the viewport and clip rectangle are as the layer left
    // them.
    virtual bool ReuseLayer(int /*slot*/, std::uint64_t /*content*/) { return false; }

    // After the device was lost (its textures are gone), brings it back to a drawable state;
    // the shell runs the release pass before and the restore pass after. False: try again later.
    virtual bool ResetDevice() { return true; }
};
