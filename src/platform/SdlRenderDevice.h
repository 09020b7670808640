#pragma once
// The graphics device over SDL's renderer: triangle lists go through SDL_RenderGeometryRaw,
// straight from our vertices, except that the software renderer's turned textured triangles on
// the window are filled by our own fill (see TriangleFill.h); the view is 800 x 600 logical
// pixels, scaled to the window with its aspect kept.
#include <unordered_map>

#include "platform/RenderDevice.h"

struct SDL_Renderer;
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
    int MaxTextureWidth() const override { return maxTextureWidth_; }
    int MaxTextureHeight() const override { return maxTextureHeight_; }
    int QuadTexel(int span, int pixel) const override;
    // SDL's software renderer blends a modulated copy about three times slower than a plain one.
    bool PrefersBakedColours() const override { return software_; }
    // Its blend of a fully opaque pixel costs about twice a plain copy.
    bool CopiesFasterThanBlends() const override { return software_; }

    SDL_Renderer* Renderer() const { return renderer_; }
    // The SDL texture behind a texture of ours (null when there is none): benchmarks replay a
    // frame's calls through SDL alone.
    SDL_Texture* SdlTexture(TextureId texture) const { return Find(texture); }
    // Whether the software renderer fills turned textured triangles itself (the default) or leaves
    // every triangle to SDL; both give the same pixels.
    void SetOwnTriangleFill(bool on) { ownTriangleFill_ = on; }
    // How many triangles the own fill has filled so far.
    std::uint64_t OwnFilledTriangles() const { return ownFilledTriangles_; }
    // "software", "opengl", ... as SDL names the renderer.
    const char* RendererName() const { return rendererName_; }
    // Presentation waits for the display's vertical retrace.
    bool PresentsWithVsync() const { return vsync_; }

private:
    SDL_Texture* Find(TextureId texture) const;
    void FlushClear();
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
    // Whether drawing is narrowed to part of the view by the viewport or a clip rectangle.
    bool Clipped() const;

    // A clear not yet carried out (see Clear), and the viewport and clip rectangle set.
    std::optional<Color> pendingClear_;
    IntRect viewport_;
    std::optional<IntRect> clip_;
    bool ownTriangleFill_ = true;
    std::uint64_t ownFilledTriangles_ = 0;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
};
