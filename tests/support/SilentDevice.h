#pragma once
// A device that draws nothing and keeps nothing, so that an allocation count or a timing sees
// only the caller's own work. It counts its draw calls to show that the frames drew.
#include <optional>
#include <vector>

#include "platform/RenderDevice.h"

class SilentDevice final : public RenderDevice {
public:
    TextureId CreateTexture(int, int, const std::uint32_t*) override { return nextTexture_++; }
    bool UpdateTexture(TextureId, const IntRect&, const std::uint32_t*) override { return true; }
    void DestroyTexture(TextureId) override {}
    void DrawTriangles(TextureId, const Vertex*, int, const int*, int, BlendMode,
                       ScaleFilter) override {
        ++draws;
    }
    void FillRect(const IntRect&, Color, BlendMode) override {}
    void SetViewport(const IntRect&) override {}
    void SetClipRect(const std::optional<IntRect>&) override {}
    void Clear(Color) override {}
    bool Present() override { return true; }
    bool ReadPixels(std::vector<std::uint32_t>&, int&, int&) override { return false; }
    int MaxTextureWidth() const override { return 2048; }
    int MaxTextureHeight() const override { return 2048; }
    bool ResetDevice() override { return true; }
    long draws = 0;

private:
    TextureId nextTexture_ = 1;
};
