/*
 * Carries out the device calls on plain memory and appends a RecordedCall for each, refused ones
 * included. Texture calls also change the map of live textures, so its pixels show the result of
 * the uploads so far, while the call list shows how they came about. The public switches and
 * limits decide whether creation, upload, presentation and reset succeed. Draws, fills, viewport,
 * clip and clear change no pixels, and ReadPixels answers from the preset frame, not from what was
 * drawn.
 */
#include "platform/RecordingRenderDevice.h"

#include "platform/ViewSize.h"

namespace {
// Fields that the kind does not use keep their defaults, so a refused CreateTexture is recorded
// with kNoTexture.
RecordedCall Record(RecordedCallKind kind) {
    RecordedCall call;
    call.kind = kind;
    return call;
}
}  // namespace

TextureId RecordingRenderDevice::CreateTexture(int width, int height, const std::uint32_t* argb) {
    RecordedCall call = Record(RecordedCallKind::CreateTexture);
    call.width = width;
    call.height = height;
    // Without pixels or with an empty size the record's pixel list stays empty. The pixels are
    // recorded even when the size is then refused as too large.
    if (argb && width > 0 && height > 0)
        call.pixels.assign(argb, argb + static_cast<std::size_t>(width) * height);
    const bool fits =
        width > 0 && height > 0 && width <= maxTextureWidth && height <= maxTextureHeight;
    if (fits && !failTextureCreation) {
        // Ids count upwards and are not handed out again after DestroyTexture, so an old id does
        // not find a newer texture.
        call.texture = nextTexture_++;
        RecordedTexture& texture = textures[call.texture];
        texture.width = width;
        texture.height = height;
        texture.pixels = call.pixels;
        // Matters only when no pixels were given: the texture then starts as width * height zeros,
        // which is transparent black.
        texture.pixels.resize(static_cast<std::size_t>(width) * height);
    }
    const TextureId id = call.texture;
    calls.push_back(std::move(call));
    return id;
}

bool RecordingRenderDevice::UpdateTexture(TextureId id, const IntRect& region,
                                          const std::uint32_t* argb) {
    RecordedCall call = Record(RecordedCallKind::UpdateTexture);
    call.texture = id;
    call.rect = region;
    const auto it = textures.find(id);
    // The iterator is tested before it is used. Subtracting the region's size from the texture's
    // avoids overflow in x + w: in a texture 64 wide, a region 16 wide may start at 48 at the
    // latest.
    const bool valid = !failTextureUpload && it != textures.end() && argb && region.w > 0 &&
                       region.h > 0 && region.x >= 0 && region.y >= 0 &&
                       region.x <= it->second.width - region.w &&
                       region.y <= it->second.height - region.h;
    if (valid) {
        call.pixels.assign(argb, argb + static_cast<std::size_t>(region.w) * region.h);
        // The source is packed at region.w pixels a row, the texture at its own width. For a
        // region at (2, 1) in a texture 10 wide, the first source pixel goes to index 12.
        for (int y = 0; y < region.h; ++y)
            for (int x = 0; x < region.w; ++x)
                it->second.pixels[static_cast<std::size_t>(region.y + y) * it->second.width +
                                  region.x + x] = argb[static_cast<std::size_t>(y) * region.w + x];
    }
    calls.push_back(std::move(call));
    return valid;
}

void RecordingRenderDevice::DestroyTexture(TextureId id) {
    RecordedCall call = Record(RecordedCallKind::DestroyTexture);
    call.texture = id;
    calls.push_back(std::move(call));
    // An unknown id erases nothing, yet its call is still recorded.
    textures.erase(id);
}

void RecordingRenderDevice::DrawTriangles(TextureId id, const Vertex* vertices, int vertexCount,
                                          const int* indices, int indexCount, BlendMode blend,
                                          ScaleFilter filter) {
    RecordedCall call = Record(RecordedCallKind::DrawTriangles);
    call.texture = id;
    // Copied, because the caller's arrays need not outlive the call. Null or empty input leaves
    // the list empty.
    if (vertices && vertexCount > 0) call.vertices.assign(vertices, vertices + vertexCount);
    if (indices && indexCount > 0) call.indices.assign(indices, indices + indexCount);
    call.blend = blend;
    call.filter = filter;
    calls.push_back(std::move(call));
}

void RecordingRenderDevice::FillRect(const IntRect& rect, Color color, BlendMode blend) {
    RecordedCall call = Record(RecordedCallKind::FillRect);
    call.rect = rect;
    call.color = color;
    call.blend = blend;
    calls.push_back(std::move(call));
}

void RecordingRenderDevice::SetViewport(const IntRect& rect) {
    RecordedCall call = Record(RecordedCallKind::SetViewport);
    call.rect = rect;
    calls.push_back(std::move(call));
}

void RecordingRenderDevice::SetClipRect(const std::optional<IntRect>& rect) {
    RecordedCall call = Record(RecordedCallKind::SetClipRect);
    call.clip = rect;
    calls.push_back(std::move(call));
}

void RecordingRenderDevice::Clear(Color color) {
    RecordedCall call = Record(RecordedCallKind::Clear);
    call.color = color;
    calls.push_back(std::move(call));
}

bool RecordingRenderDevice::Present() {
    calls.push_back(Record(RecordedCallKind::Present));
    return presentSucceeds;
}

bool RecordingRenderDevice::ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height) {
    calls.push_back(Record(RecordedCallKind::ReadPixels));
    width = kViewWidth;
    height = kViewHeight;
    // The size reported is the view's whatever frame holds, so a test that sets frame must supply
    // kViewWidth * kViewHeight pixels.
    argb =
        frame.empty() ? std::vector<std::uint32_t>(kViewWidth * kViewHeight, 0xFF000000u) : frame;
    return true;
}

bool RecordingRenderDevice::ResetDevice() {
    calls.push_back(Record(RecordedCallKind::ResetDevice));
    return resetSucceeds;
}

// The pointers lead into calls, so they are good only until another call is recorded or the list
// is cleared.
std::vector<const RecordedCall*> RecordingRenderDevice::CallsOf(RecordedCallKind kind) const {
    std::vector<const RecordedCall*> found;
    for (const RecordedCall& call : calls)
        if (call.kind == kind) found.push_back(&call);
    return found;
}

// Null for an id that is not live. Otherwise the pointer holds until that texture is destroyed,
// since adding other textures does not move map entries.
const RecordedTexture* RecordingRenderDevice::Texture(TextureId id) const {
    const auto it = textures.find(id);
    return it == textures.end() ? nullptr : &it->second;
}
