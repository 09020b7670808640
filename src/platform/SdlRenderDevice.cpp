#include "platform/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/TriangleFill.h"
#include "platform/ViewCover.h"

namespace {

// Our vertex is laid out as SDL's: position, colour as four bytes r g b a, texture coordinate.
static_assert(sizeof(Color) == sizeof(SDL_Color));
static_assert(offsetof(Color, r) == 0 && offsetof(Color, a) == 3);

// The renderer reports 0 when it has no limit of its own (the software renderer).
constexpr int kUnlimitedTextureSize = 16384;

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect ToSdl(const IntRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

PixelTarget TargetOf(SDL_Surface* surface) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
            surface->pitch / 4};
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, int viewWidth, int viewHeight)
    : renderer_(renderer),
      viewWidth_(viewWidth),
      viewHeight_(viewHeight),
      viewport_{0, 0, viewWidth, viewHeight} {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name;
        // SDL's software renderer reports vsync but presents at once, without waiting.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        maxTextureWidth_ =
            info.max_texture_width > 0 ? info.max_texture_width : kUnlimitedTextureSize;
        maxTextureHeight_ =
            info.max_texture_height > 0 ? info.max_texture_height : kUnlimitedTextureSize;
    }
    SDL_RenderSetLogicalSize(renderer_, viewWidth_, viewHeight_);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (const auto& [id, texture] : textures_) SDL_DestroyTexture(texture.sdl);
    SDL_DestroyRenderer(renderer_);
}

// SDL's software renderer fills triangles reaching only span - 1 texels across a quad of span
// pixels: the middle texel shows twice and the last one never. It draws an upright quad whose
// triangles meet on the diagonal from the top-left corner as one rectangle copy instead, one
// texel a pixel.
int SdlRenderDevice::QuadTexel(int span, int pixel) const {
    if (!software_) return pixel;
    if (span < 2) return 0;
    return pixel <= (span - 1) / 2 ? pixel : pixel - 1;
}

const SdlRenderDevice::Texture* SdlRenderDevice::FindTexture(TextureId texture) const {
    const auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

SDL_Texture* SdlRenderDevice::Find(TextureId texture) const {
    const Texture* found = FindTexture(texture);
    return found ? found->sdl : nullptr;
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint32_t* argb) {
    SpoilLayer();
    if (width <= 0 || height <= 0 || width > maxTextureWidth_ || height > maxTextureHeight_)
        return kNoTexture;
    // The software renderer keeps a texture's pixels in memory either way; a streaming one lets
    // our own triangle fill read them.
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return kNoTexture;
    if (argb && SDL_UpdateTexture(texture, nullptr, argb, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return kNoTexture;
    }
    const TextureId id = nextTexture_++;
    textures_[id] = {texture, 0};
    return id;
}

bool SdlRenderDevice::UpdateTexture(TextureId id, const IntRect& region,
                                    const std::uint32_t* argb) {
    SpoilLayer();
    const auto it = textures_.find(id);
    int width = 0, height = 0;
    if (it == textures_.end() || !argb ||
        SDL_QueryTexture(it->second.sdl, nullptr, nullptr, &width, &height) != 0)
        return false;
    if (region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
        region.x > width - region.w || region.y > height - region.h)
        return false;
    // Even a failed update may have changed some texels.
    ++it->second.generation;
    const SDL_Rect rect = ToSdl(region);
    return SDL_UpdateTexture(it->second.sdl, &rect, argb, region.w * 4) == 0;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    SpoilLayer();
    const auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.sdl);
    textures_.erase(it);
}

void SdlRenderDevice::DrawTriangles(TextureId id, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, BlendMode blend,
                                    ScaleFilter filter) {
    if (!vertices || vertexCount <= 0) return;
    SDL_Texture* texture = nullptr;
    std::uint64_t generation = 0;
    if (id != kNoTexture) {
        const Texture* found = FindTexture(id);
        if (!found) return;
        texture = found->sdl;
        generation = found->generation;
    }
    if (layers_.Recording() || log_.Known()) {
        const DrawRecord record = RecordOfTriangles(id, generation, vertices, vertexCount, indices,
                                                    indexCount, blend, filter, Area());
        if (layers_.Recording()) {
            layers_.AddTriangles(id, vertices, vertexCount, indices, indexCount, blend, filter,
                                 record);
            return;
        }
        log_.Add(record);
    }
    DrawTrianglesNow(texture, vertices, vertexCount, indices, indexCount, blend, filter);
}

void SdlRenderDevice::DrawTrianglesNow(SDL_Texture* texture, const Vertex* vertices,
                                       int vertexCount, const int* indices, int indexCount,
                                       BlendMode blend, ScaleFilter filter) {
    if (pendingClear_ && HidesPendingClear(vertices, vertexCount, indices, indexCount, blend))
        pendingClear_.reset();
    FlushClear();
    if (texture) {
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
        SDL_SetTextureScaleMode(
            texture, filter == ScaleFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    const bool indexed = indices && indexCount > 0;
    if (!indexed) indices = nullptr;
    if (texture && FillOnWindow(texture, vertices, vertexCount, indices, indexCount, blend)) return;
    QueueTriangles(texture, vertices, vertexCount, indices, 0, indexed ? indexCount : vertexCount);
}

void SdlRenderDevice::QueueTriangles(SDL_Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int first, int count) {
    const int stride = static_cast<int>(sizeof(Vertex));
    if (!indices) {
        vertices += first;
        vertexCount = count;
    }
    SDL_RenderGeometryRaw(renderer_, texture, &vertices[0].x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride,
                          &vertices[0].u, stride, vertexCount, indices ? indices + first : nullptr,
                          indices ? count : 0, static_cast<int>(sizeof(int)));
}

// SDL's software renderer fills a textured triangle with two divisions and a general blend per
// pixel, about 11 ns a pixel; a turned particle of 25 pixels cost 7 us. The same pixels filled
// here cost a fraction of that. Only where SDL would draw one texel a pixel on the window itself:
// no render target, no scaling.
bool SdlRenderDevice::FillOnWindow(SDL_Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, BlendMode blend) {
    if (!ownTriangleFill_ || blend == BlendMode::None) return false;
    const int count = indices ? indexCount : vertexCount;
    const auto corner = [&](int i) -> const Vertex& { return vertices[indices ? indices[i] : i]; };
    // The first triangle tells a list of turned quads from one of upright ones (pictures, text,
    // particles that do not turn), which SDL copies as rectangles; the rest is checked only then.
    const auto valid = [&](int i) {
        return !indices || (indices[i] >= 0 && indices[i] < vertexCount);
    };
    if (count < 3 || !valid(0) || !valid(1) || !valid(2) ||
        !FillsTriangle(corner(0), corner(1), corner(2)))
        return false;
    if (!TriangleListFits(vertices, vertexCount, indices, indexCount)) return false;
    SDL_Surface* surface = WindowSurface();
    if (!surface) return false;
    // What SDL has queued lands on the window before we read it.
    SDL_RenderFlush(renderer_);
    Uint32 textureFormat = 0;
    int access = 0, width = 0, height = 0;
    void* texelPixels = nullptr;
    int texelPitch = 0;
    if (SDL_QueryTexture(texture, &textureFormat, &access, &width, &height) != 0 ||
        textureFormat != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_LockTexture(texture, nullptr, &texelPixels, &texelPitch) != 0)
        return false;

    const Texels texels{static_cast<const std::uint32_t*>(texelPixels), width, height,
                        texelPitch / 4};
    const PixelTarget target = TargetOf(surface);
    // As SDL clips: to the clip rectangle moved by the viewport, within the viewport and window.
    // An empty clip rectangle hides everything.
    IntRect clip = viewport_;
    if (clip_)
        clip = Intersection(clip,
                            {clip_->x + viewport_.x, clip_->y + viewport_.y, clip_->w, clip_->h});
    clip = Intersection(clip, {0, 0, surface->w, surface->h});

    int queuedUpTo = 0;  // the triangles before it are on the window or queued
    bool flushed = true;
    for (int t = 0; t < count; t += 3) {
        const Vertex &a = corner(t), &b = corner(t + 1), &c = corner(t + 2);
        if (!FillsTriangle(a, b, c)) continue;
        if (queuedUpTo < t) {
            QueueTriangles(texture, vertices, vertexCount, indices, queuedUpTo, t - queuedUpTo);
            queuedUpTo = t;
            flushed = false;
        }
        if (!flushed) SDL_RenderFlush(renderer_);
        flushed = true;
        // A triangle the fill leaves stays with the ones SDL draws next.
        if (!FillTexturedTriangle(target, clip, texels, a, b, c, viewport_.x, viewport_.y, blend))
            continue;
        ++ownFilledTriangles_;
        queuedUpTo = t + 3;
    }
    if (queuedUpTo < count)
        QueueTriangles(texture, vertices, vertexCount, indices, queuedUpTo, count - queuedUpTo);
    SDL_UnlockTexture(texture);
    return true;
}

SDL_Surface* SdlRenderDevice::WindowSurface() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || SDL_MUSTLOCK(surface) || surface->w != viewWidth_ || surface->h != viewHeight_)
        return nullptr;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
    return surface;
}

void SdlRenderDevice::FillRect(const IntRect& rect, Color color, BlendMode blend) {
    if (layers_.Recording() || log_.Known()) {
        const DrawRecord record = RecordOfFill(rect, color, blend, Area());
        if (layers_.Recording()) {
            layers_.AddFill(rect, color, blend, record);
            return;
        }
        log_.Add(record);
    }
    FillRectNow(rect, color, blend);
}

void SdlRenderDevice::FillRectNow(const IntRect& rect, Color color, BlendMode blend) {
    // An opaque colour blended by its alpha is the colour itself, and a plain fill is far cheaper.
    if (blend == BlendMode::Alpha && color.a == 255) blend = BlendMode::None;
    // An opaque fill of the whole view right after a clear is a clear in another colour.
    const bool wholeView = !Clipped() && rect.x <= 0 && rect.y <= 0 &&
                           rect.x + rect.w >= viewWidth_ && rect.y + rect.h >= viewHeight_;
    if (pendingClear_ && blend == BlendMode::None && wholeView) {
        pendingClear_ = color;
        return;
    }
    FlushClear();
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_Rect area = ToSdl(rect);
    SDL_RenderFillRect(renderer_, &area);
}

// A plain copy over every pixel of the window (a scene's opaque background) leaves nothing of
// the clear before it, which would cost as much again. Only on the software renderer's window
// at scale 1, whose pixels are the view's: elsewhere the clear also covers what lies around it.
bool SdlRenderDevice::HidesPendingClear(const Vertex* vertices, int vertexCount, const int* indices,
                                        int indexCount, BlendMode blend) const {
    const bool indexed = indices && indexCount > 0;
    return blend == BlendMode::None && !Clipped() &&
           CoversWholeView(vertices, vertexCount, indices, indexCount, viewWidth_, viewHeight_) &&
           TriangleListFits(vertices, vertexCount, indexed ? indices : nullptr,
                            indexed ? indexCount : 0) &&
           WindowSurface();
}

bool SdlRenderDevice::Clipped() const {
    const IntRect& v = viewport_;
    return clip_ || v.x != 0 || v.y != 0 || v.w < viewWidth_ || v.h < viewHeight_;
}

// While a layer is kept its state changes take effect for the device at once (its boxes depend
// on them) and for SDL when the layer is drawn or put back.
void SdlRenderDevice::SetViewport(const IntRect& rect) {
    if (layers_.Recording()) {
        viewport_ = rect;
        layers_.AddViewport(rect);
        return;
    }
    SetViewportNow(rect);
}

void SdlRenderDevice::SetClipRect(const std::optional<IntRect>& rect) {
    if (layers_.Recording()) {
        clip_ = rect;
        layers_.AddClip(rect);
        return;
    }
    SetClipRectNow(rect);
}

void SdlRenderDevice::SetViewportNow(const IntRect& rect) {
    viewport_ = rect;
    const SDL_Rect area = ToSdl(rect);
    SDL_RenderSetViewport(renderer_, &area);
}

void SdlRenderDevice::SetClipRectNow(const std::optional<IntRect>& rect) {
    clip_ = rect;
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect area = ToSdl(*rect);
    SDL_RenderSetClipRect(renderer_, &area);
}

void SdlRenderDevice::Clear(Color color) {
    LeaveLayer();
    // The log serves the kept layers only, which only the software renderer keeps.
    if (software_ && retainedLayers_)
        log_.Start(RecordOfClear(color, viewWidth_, viewHeight_));
    else
        log_.Forget();
    // Held back until something else draws: a whole-view fill may take its place.
    pendingClear_ = color;
}

void SdlRenderDevice::FlushClear() {
    if (!pendingClear_) return;
    SDL_SetRenderDrawColor(renderer_, pendingClear_->r, pendingClear_->g, pendingClear_->b,
                           pendingClear_->a);
    SDL_RenderClear(renderer_);
    pendingClear_.reset();
}

bool SdlRenderDevice::Present() {
    LeaveLayer();
    FlushClear();
    SDL_RenderPresent(renderer_);
    // What the window shows next is not known until it is cleared; a layer left open ends here.
    log_.Forget();
    layerDepth_ = 0;
    layers_.AgeSlots();
    return true;
}

void SdlRenderDevice::BeginLayer(int slot, std::uint64_t content) {
    if (layerDepth_++ > 0) return;  // a layer inside a layer is drawn as part of it
    // Over pixels the log does not know, a layer could never be put back: it is drawn as it comes.
    if (retainedLayers_ && software_ && log_.Known()) layers_.Start(slot, Area(), content);
}

bool SdlRenderDevice::ReuseLayer(int slot, std::uint64_t content) {
    if (!retainedLayers_ || layerDepth_ > 0 || !log_.Known()) return false;
    SDL_Surface* surface = WindowSurface();
    if (!surface ||
        !layers_.CanReuse(slot, content, Area(), LayerConditions(surface), log_, Generations()))
        return false;
    FlushClear();
    SDL_RenderFlush(renderer_);
    const DrawArea end = layers_.Reuse(slot, TargetOf(surface), log_);
    ++restoredLayers_;
    SetViewportNow(end.viewport);
    SetClipRectNow(end.clip);
    return true;
}

std::uint64_t SdlRenderDevice::LayerConditions(const SDL_Surface* surface) const {
    DrawHash conditions;
    conditions.Add(std::uint64_t(surface->format->format) << 1 | std::uint64_t(ownTriangleFill_));
    return conditions.Value();
}

RetainedLayers::Generations SdlRenderDevice::Generations() const {
    return [this](TextureId texture) -> std::optional<std::uint64_t> {
        const Texture* found = FindTexture(texture);
        if (!found) return std::nullopt;
        return found->generation;
    };
}

void SdlRenderDevice::EndLayer() {
    if (layerDepth_ == 0 || --layerDepth_ > 0 || !layers_.Recording()) return;
    SDL_Surface* surface = log_.Known() ? WindowSurface() : nullptr;
    std::optional<std::uint64_t> key;
    if (surface) key = layers_.Key(log_, {0, 0, surface->w, surface->h}, LayerConditions(surface));
    if (!key || layers_.Spoiled() || !layers_.Matches(*key)) {
        ReplayLayer();
        layers_.Stop();
        // A spoiled layer's key (the log holds part of it already) only sizes the next copy.
        if (!key) {
            layers_.Drop();
        } else if (layers_.Spoiled()) {
            layers_.MakeRoom();
        } else {
            FlushClear();
            SDL_RenderFlush(renderer_);
            layers_.Save(*key, TargetOf(surface), Area(), LayerConditions(surface), Generations());
        }
        return;
    }
    FlushClear();
    SDL_RenderFlush(renderer_);
    layers_.Restore(TargetOf(surface));
    ++restoredLayers_;
    viewport_ = layers_.DrawnArea().viewport;
    clip_ = layers_.DrawnArea().clip;
    for (const LayerCommand& command : layers_.Commands()) {
        if (command.kind == LayerCommand::Kind::Viewport) SetViewportNow(command.rect);
        if (command.kind == LayerCommand::Kind::Clip)
            SetClipRectNow(command.hasClip ? std::optional<IntRect>(command.rect) : std::nullopt);
        if (command.kind == LayerCommand::Kind::Triangles ||
            command.kind == LayerCommand::Kind::Fill)
            log_.Add(command.record);
    }
    layers_.Renamed(Area());
    layers_.Stop();
}

void SdlRenderDevice::ReplayLayer() {
    viewport_ = layers_.DrawnArea().viewport;
    clip_ = layers_.DrawnArea().clip;
    const std::vector<LayerCommand>& commands = layers_.Commands();
    for (std::size_t i = layers_.FirstUndrawn(); i < commands.size(); ++i) {
        const LayerCommand& command = commands[i];
        switch (command.kind) {
            case LayerCommand::Kind::Triangles:
                log_.Add(command.record);
                DrawTrianglesNow(Find(command.texture), layers_.Vertices(command),
                                 command.vertexCount, layers_.Indices(command), command.indexCount,
                                 command.blend, command.filter);
                break;
            case LayerCommand::Kind::Fill:
                log_.Add(command.record);
                FillRectNow(command.rect, command.color, command.blend);
                break;
            case LayerCommand::Kind::Viewport:
                SetViewportNow(command.rect);
                break;
            case LayerCommand::Kind::Clip:
                SetClipRectNow(command.hasClip ? std::optional<IntRect>(command.rect)
                                               : std::nullopt);
                break;
        }
    }
    layers_.MarkDrawn(Area());
}

void SdlRenderDevice::SpoilLayer() {
    if (!layers_.Recording()) return;
    ReplayLayer();
    layers_.Spoil();
}

void SdlRenderDevice::LeaveLayer() {
    if (!layers_.Recording()) return;
    ReplayLayer();
    layers_.Stop();
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height) {
    LeaveLayer();
    FlushClear();
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 ||
        outputWidth <= 0 || outputHeight <= 0)
        return false;
    // Read the whole output, then take the view's pixels from where the logical size put them:
    // as large as fits with its aspect kept, centred between the letterbox bars (the same pixels
    // when the window is exactly the view, sampled when it is scaled). A narrowed viewport of
    // the moment does not move the view.
    const double fit =
        std::min(double(outputWidth) / viewWidth_, double(outputHeight) / viewHeight_);
    const int left = (outputWidth - static_cast<int>(viewWidth_ * fit)) / 2;
    const int top = (outputHeight - static_cast<int>(viewHeight_ * fit)) / 2;
    const int right = left + static_cast<int>(viewWidth_ * fit),
              bottom = top + static_cast<int>(viewHeight_ * fit);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    std::vector<std::uint32_t> output(static_cast<std::size_t>(outputWidth) * outputHeight);
    const SDL_Rect all = {0, 0, outputWidth, outputHeight};
    const bool read = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, output.data(),
                                           outputWidth * 4) == 0;
    SDL_RenderSetViewport(renderer_, &viewport);
    if (!read) return false;
    width = viewWidth_;
    height = viewHeight_;
    argb.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
    const double scaleX = double(right - left) / width, scaleY = double(bottom - top) / height;
    for (int y = 0; y < height; ++y) {
        const int sourceY = top + static_cast<int>((y + 0.5) * scaleY);
        if (sourceY < 0 || sourceY >= outputHeight) continue;
        for (int x = 0; x < width; ++x) {
            const int sourceX = left + static_cast<int>((x + 0.5) * scaleX);
            if (sourceX < 0 || sourceX >= outputWidth) continue;
            argb[static_cast<std::size_t>(y) * width + x] =
                output[static_cast<std::size_t>(sourceY) * outputWidth + sourceX];
        }
    }
    return true;
}
