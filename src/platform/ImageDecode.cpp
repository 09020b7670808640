#include "platform/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

const char* CodecType(ImageFileType type) {
    switch (type) {
        case ImageFileType::Png:
            return "PNG";
        case ImageFileType::Jpeg:
            return "JPG";
        case ImageFileType::Tga:
            return "TGA";
    }
    return "PNG";
}

// Copies any decoded surface (RGB, RGBA, palette with or without colour key) into the ARGB
// buffer: the blit converts the format, a colour key leaves its pixels at 0.
bool CopyToArgb(SDL_Surface* source, std::vector<std::uint32_t>& argb) {
    argb.assign(std::size_t(source->w) * std::size_t(source->h), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), source->w, source->h, 32, source->w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool copied = SDL_BlitSurface(source, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(target);
    return copied;
}

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, WStringView fileName, DecodedImage& out) {
    out = {};
    const std::optional<ImageInfo> info = ReadImageHeader(bytes, fileName);
    if (!info || bytes.size() > std::size_t(SDL_MAX_SINT32)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return false;
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, CodecType(info->type));
    if (!surface) return false;
    // The header decided the limits: a file whose data disagrees with it is damaged.
    const bool sameSize = surface->w == info->width && surface->h == info->height;
    const bool copied = sameSize && CopyToArgb(surface, out.argb);
    SDL_FreeSurface(surface);
    if (!copied) {
        out = {};
        return false;
    }
    out.info = *info;
    return true;
}
