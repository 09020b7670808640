#pragma once
// The picture of a particle effect: one texture of the file's own size, read from the data
// archives only. The decoded pixels are kept, so that the texture can be made again after the
// device was lost.
#include <cstdint>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/Text.h"

class SceneObject;

class ParticleTexture {
public:
    ParticleTexture() = default;
    ~ParticleTexture() { Release(); }
    ParticleTexture(const ParticleTexture&) = delete;
    ParticleTexture& operator=(const ParticleTexture&) = delete;

    // Reads and decodes the file and creates the texture; false (and nothing loaded) when the
    // archives do not hold a picture by that path or the device refuses the texture.
    bool Load(WStringView path);
    // Load, and on success the object's imageWidth and imageHeight become the picture's size.
    bool LoadFor(SceneObject& object, WStringView path);
    // Takes pixels that are already decoded (pictures made by code, tests).
    bool LoadPixels(int width, int height, std::vector<std::uint32_t> argb);
    // Frees the texture and the pixels.
    void Release();

    // Device loss: the device texture goes, the pixels stay; Restore makes it again.
    void ReleaseDevice();
    void RestoreDevice();

    bool Loaded() const { return !pixels_.empty(); }
    TextureId Id() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    bool CreateDeviceTexture();

    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
    TextureId texture_ = kNoTexture;
};
