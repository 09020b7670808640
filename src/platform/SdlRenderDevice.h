#pragma once
// The graphics device over SDL's renderer: triangle lists go through SDL_RenderGeometryRaw,
// straight from our vertices, except that the software renderer's turned textured triangles on
// the window are filled by our own fill (see TriangleFill.h); the view is 800 x 600 logical
// pixels, scaled to the window with its aspect kept.
#include <unordered_map>

#include "platform/FrameLog.h"
#include "platform/RenderDevice.h"
#include "platform/RetainedLayers.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class SdlRenderDevice final : public RenderDevice {
public:
    // Takes the renderer over (destroys it at the end); the view is viewWidth x viewHeight.
    SdlRenderDevice(SDL_Renderer* renderer, int viewWidth, int viewHeight);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    TextureId CreateTexture(int width, int height, const std::uint32_t* argb) override;
    bool UpdateTexture(TextureId texture, const IntRect& region,
                       const std::uint32_t* argb) override;
    void DestroyTexture(TextureId texture) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend,
                       ScaleFilter filter) override;
    void FillRect(const IntRect& rect, Color color, BlendMode blend) override;
    void SetViewport(const IntRect& rect) override;
    void SetClipRect(const std::optional<IntRect>& rect) override;
    void Clear(Color color) override;
    bool Present() override;
    bool ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height) override;
    // On the software renderer a layer is kept as its final pixels (see RetainedLayers.h).
    void BeginLayer(int slot, std::uint64_t content = 0) override;
    bool ReuseLayer(int slot, std::uint64_t content) override;
    void EndLayer() override;
    int MaxTextureWidth() const override { return maxTextureWidth_; }
    int MaxTextureHeight() const override { return maxTextureHeight_; }
    int QuadTexel(int span, int pixel) const override;
    // SDL's software renderer blends a modulated copy about three times slower than a plain one.
    bool PrefersBakedColours() const override { return software_; }
    // Its blend of a fully opaque pixel costs about twice a plain copy.
    bool CopiesFasterThanBlends() const override { return software_; }

    // Drawing on it around the device between a clear and the next presentation leaves kept
    // layers unaware of those pixels: draw through the device then.
    SDL_Renderer* Renderer() const { return renderer_; }
    // The SDL texture behind a texture of ours (null when there is none): benchmarks replay a
    // frame's calls through SDL alone.
    SDL_Texture* SdlTexture(TextureId texture) const { return Find(texture); }
    // Whether the software renderer fills turned textured triangles itself (the default) or leaves
    // every triangle to SDL; both give the same pixels.
    void SetOwnTriangleFill(bool on) { ownTriangleFill_ = on; }
    // How many triangles the own fill has filled so far.
    std::uint64_t OwnFilledTriangles() const { return ownFilledTriangles_; }
    // Whether layers are kept (the default) or drawn as plain draws; both give the same pixels.
    void SetRetainedLayers(bool on) { retainedLayers_ = on; }
    // How many layers were put back from their kept pixels so far.
    std::uint64_t RestoredLayers() const { return restoredLayers_; }
    // "software", "opengl", ... as SDL names the renderer.
    const char* RendererName() const { return rendererName_; }
    // Presentation waits for the display's vertical retrace.
    bool PresentsWithVsync() const { return vsync_; }

private:
    struct Texture {
        SDL_Texture* sdl = nullptr;
        std::uint64_t generation = 0;  // counts the changes of its texels
    };
    SDL_Texture* Find(TextureId texture) const;
    const Texture* FindTexture(TextureId texture) const;
    void FlushClear();
    // What a kept layer's pixels also depend on: the window's format and the own fill.
    std::uint64_t LayerConditions(const SDL_Surface* surface) const;
    // The generations of the device's textures, none for a texture that is gone.
    RetainedLayers::Generations Generations() const;
    // Whether this draw, coming first after a clear, covers the clear's every pixel.
    bool HidesPendingClear(const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, BlendMode blend) const;
    void DrawTrianglesNow(SDL_Texture* texture, const Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount, BlendMode blend, ScaleFilter filter);
    void FillRectNow(const IntRect& rect, Color color, BlendMode blend);
    void SetViewportNow(const IntRect& rect);
    void SetClipRectNow(const std::optional<IntRect>& rect);
    DrawArea Area() const { return {viewport_, clip_}; }
    // The window surface when its pixels are the view's and may be written straight (the
    // software renderer, no render target, no scaling, 32-bit pixels); null otherwise.
    SDL_Surface* WindowSurface() const;
    // Draws and logs what the layer being kept has not drawn yet.
    void ReplayLayer();
    // A texture changes while a layer is kept: what it has so far is drawn first (with the
    // texels it was given), and the layer is not kept this frame.
    void SpoilLayer();
    // A call that clears, presents or reads the window while a layer is kept: the layer is
    // drawn at once and the rest of it goes straight through.
    void LeaveLayer();
    // Draws a textured triangle list on the window's pixels, filling the triangles the own fill
    // takes and handing the rest to SDL in order; false, having drawn nothing, when the list or
    // the moment does not suit (a scaled window, a render target, another renderer).
    bool FillOnWindow(SDL_Texture* texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, BlendMode blend);
    void QueueTriangles(SDL_Texture* texture, const Vertex* vertices, int vertexCount,
                        const int* indices, int first, int count);

    SDL_Renderer* renderer_;
    int viewWidth_, viewHeight_;
    int maxTextureWidth_ = 16384, maxTextureHeight_ = 16384;
    const char* rendererName_ = "";
    bool vsync_ = false;
    bool software_ = false;
    // Whether drawing is narrowed to part of the view by the viewport or a clip rectangle, or
    // moved by a viewport starting elsewhere than the window's corner.
    bool Clipped() const;

    // A clear not yet carried out (see Clear), and the viewport and clip rectangle set.
    std::optional<Color> pendingClear_;
    IntRect viewport_;
    std::optional<IntRect> clip_;
    bool ownTriangleFill_ = true;
    std::uint64_t ownFilledTriangles_ = 0;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextTexture_ = 1;  // never reused, so that an id and a generation name texels

    FrameLog log_;
    RetainedLayers layers_;
    int layerDepth_ = 0;
    bool retainedLayers_ = true;
    std::uint64_t restoredLayers_ = 0;
};
