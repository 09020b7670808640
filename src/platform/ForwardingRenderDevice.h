/*
 * Carries no state beyond one reference: viewport, clip, textures and layers all live in the
 * wrapped device, and texture ids, pointers and results pass through unchanged in both directions.
 * A derived class can call the methods here to reach the wrapped device from its own overrides.
 * Calls the wrapped device makes on itself do not come back through this object, so an override
 * sees only what is called on the wrapper.
 */
#pragma once
// A device that hands every call on to another one: a device that changes or keeps a few of the
// calls overrides just those.
#include "platform/RenderDevice.h"

class ForwardingRenderDevice : public RenderDevice {
public:
    // The device is borrowed, not owned: it must outlive this object.
    explicit ForwardingRenderDevice(RenderDevice& device) : device_(device) {}

    TextureId CreateTexture(int width, int height, const std::uint32_t* argb) override {
        return device_.CreateTexture(width, height, argb);
    }
    bool UpdateTexture(TextureId texture, const IntRect& region,
                       const std::uint32_t* argb) override {
        return device_.UpdateTexture(texture, region, argb);
    }
    void DestroyTexture(TextureId texture) override { device_.DestroyTexture(texture); }
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend,
                       ScaleFilter filter) override {
        device_.DrawTriangles(texture, vertices, vertexCount, indices, indexCount, blend, filter);
    }
    void FillRect(const IntRect& rect, Color color, BlendMode blend) override {
        device_.FillRect(rect, color, blend);
    }
    void SetViewport(const IntRect& rect) override { device_.SetViewport(rect); }
    void SetClipRect(const std::optional<IntRect>& rect) override { device_.SetClipRect(rect); }
    void Clear(Color color) override { device_.Clear(color); }
    bool Present() override { return device_.Present(); }
    bool ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height) override {
        return device_.ReadPixels(argb, width, height);
    }
    // C++ takes a default argument from the static type of the call, so the 0 here serves calls
    // made through this class, not those made through the base.
    void BeginLayer(int slot, std::uint64_t content = 0) override {
        device_.BeginLayer(slot, content);
    }
    bool ReuseLayer(int slot, std::uint64_t content) override {
        return device_.ReuseLayer(slot, content);
    }
    void EndLayer() override { device_.EndLayer(); }
    int MaxTextureWidth() const override { return device_.MaxTextureWidth(); }
    int MaxTextureHeight() const override { return device_.MaxTextureHeight(); }
    int QuadTexel(int span, int pixel) const override { return device_.QuadTexel(span, pixel); }
    bool PrefersBakedColours() const override { return device_.PrefersBakedColours(); }
    bool CopiesFasterThanBlends() const override { return device_.CopiesFasterThanBlends(); }
    bool ResetDevice() override { return device_.ResetDevice(); }

private:
    // A reference cannot be bound again, so one wrapper serves one device for life and cannot be
    // assigned.
    RenderDevice& device_;
};
