/*
 * Turns an archive picture into a device texture and keeps its pixels. Load reads and decodes,
 * LoadPixels checks and stores, and CreateDeviceTexture uploads, both at loading and after a
 * device loss. Each load frees the previous picture first, so a failed one leaves nothing loaded.
 */
#include "scene/ParticleTexture.h"

#include "files/ArchiveManager.h"
#include "platform/ImageDecode.h"
#include "platform/Singletons.h"
#include "scene/SceneObject.h"

bool ParticleTexture::Load(WStringView path) {
    Release();
    if (!g_archiveManager) return false;
    const FileBuffer file = g_archiveManager->ReadFile(path);
    if (!file.found()) return false;
    DecodedImage image;
    if (!DecodeImage(file.bytes(), path, image)) return false;
    return LoadPixels(image.info.width, image.info.height, std::move(image.argb));
}

bool ParticleTexture::LoadFor(SceneObject& object, WStringView path) {
    if (!Load(path)) return false;
    object.imageWidth = static_cast<std::int16_t>(width_);
    object.imageHeight = static_cast<std::int16_t>(height_);
    return true;
}

bool ParticleTexture::LoadPixels(int width, int height, std::vector<std::uint32_t> argb) {
    Release();
    // The width is widened before multiplying, so the product is not computed in int. The count
    // must match exactly, because the device receives only a pointer and the two sizes.
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height)
        return false;
    pixels_ = std::move(argb);
    width_ = width;
    height_ = height;
    if (CreateDeviceTexture()) return true;
    Release();
    return false;
}

void ParticleTexture::Release() {
    ReleaseDevice();
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

void ParticleTexture::ReleaseDevice() {
    if (texture_ != kNoTexture && g_renderDevice) g_renderDevice->DestroyTexture(texture_);
    // Reset even without a device, so that RestoreDevice sees the texture as gone.
    texture_ = kNoTexture;
}

void ParticleTexture::RestoreDevice() {
    if (Loaded() && texture_ == kNoTexture) CreateDeviceTexture();
}

bool ParticleTexture::CreateDeviceTexture() {
    if (!g_renderDevice) return false;
    texture_ = g_renderDevice->CreateTexture(width_, height_, pixels_.data());
    return texture_ != kNoTexture;
}
