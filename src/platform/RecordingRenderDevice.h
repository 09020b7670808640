#pragma once
// A graphics device for tests: it draws nothing and keeps every call with its arguments, and
// every live texture with its pixels, so that a test can check what was drawn and how.
#include <map>
#include <optional>
#include <vector>

#include "platform/RenderDevice.h"

enum class RecordedCallKind : std::uint8_t {
    CreateTexture,
    UpdateTexture,
    DestroyTexture,
    DrawTriangles,
    FillRect,
    SetViewport,
    SetClipRect,
    Clear,
    Present,
    ReadPixels,
    ResetDevice,
};

struct RecordedCall {
    RecordedCallKind kind = RecordedCallKind::Clear;
    TextureId texture = kNoTexture;           // Create (the id handed out), Update, Destroy, Draw
    IntRect rect;                             // Update (region), FillRect, SetViewport
    std::optional<IntRect> clip;              // SetClipRect
    std::vector<Vertex> vertices;             // DrawTriangles
    std::vector<int> indices;                 // DrawTriangles
    BlendMode blend = BlendMode::None;        // DrawTriangles, FillRect
    ScaleFilter filter = ScaleFilter::Point;  // DrawTriangles
    Color color;                              // FillRect, Clear
    int width = 0, height = 0;                // CreateTexture
    std::vector<std::uint32_t> pixels;        // CreateTexture, UpdateTexture
};

struct RecordedTexture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, rows top first
};

class RecordingRenderDevice final : public RenderDevice {
public:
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
    int MaxTextureWidth() const override { return maxTextureWidth; }
    int MaxTextureHeight() const override { return maxTextureHeight; }
    bool ResetDevice() override;

    // Every call in order.
    std::vector<RecordedCall> calls;
    // The live textures by id.
    std::map<TextureId, RecordedTexture> textures;

    // What the device answers; tests change these to reach error paths.
    int maxTextureWidth = 2048, maxTextureHeight = 2048;
    bool presentSucceeds = true;
    bool resetSucceeds = true;
    bool failTextureCreation = false;
    bool failTextureUpload = false;
    // What ReadPixels returns (800 x 600 black unless set).
    std::vector<std::uint32_t> frame;

    // The calls of one kind, in order.
    std::vector<const RecordedCall*> CallsOf(RecordedCallKind kind) const;
    const RecordedTexture* Texture(TextureId texture) const;
    void ClearCalls() { calls.clear(); }

private:
    TextureId nextTexture_ = 1;
};
