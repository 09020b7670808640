/*
 * Turns a picture file in memory into ARGB rows by one of two routes. DecodePicture checks the
 * header, then keeps either a row decoder or a surface that SDL_image has decoded whole. ReadRows
 * hides which of the two is held, and DecodeImage uses it to fetch all rows at once.
 */
#include "platform/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "platform/RowDecoder.h"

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

}  // namespace

DecodedPicture::DecodedPicture() = default;

DecodedPicture::~DecodedPicture() {
    Free();
}

// Emptying the source's pointer leaves one owner to free the surface. The source keeps its size
// but has no pixels, so its ReadRows returns false.
DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept
    : info_(other.info_),
      surface_(std::exchange(other.surface_, nullptr)),
      rows_(std::move(other.rows_)) {}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept {
    // Without this test a self-move would free the picture before taking it.
    if (this != &other) {
        Free();
        info_ = other.info_;
        surface_ = std::exchange(other.surface_, nullptr);
        rows_ = std::move(other.rows_);
    }
    return *this;
}

void DecodedPicture::Free() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    rows_.reset();
    info_ = {};
}

// The blit converts any decoded format (RGB, RGBA, palette with or without colour key); a colour
// key leaves its pixels as the zeros the band starts with.
bool DecodedPicture::ReadRows(int first, int count, std::uint32_t* argb) const {
    if (rows_) return rows_->Read(first, count, argb);
    // Subtracting avoids overflow in first + count: with height 100 and first 90, a count of 11
    // exceeds 10 and is refused.
    if (!surface_ || !argb || first < 0 || count <= 0 || count > info_.height - first) return false;
    const int width = info_.width;
    std::fill_n(argb, std::size_t(width) * std::size_t(count), 0u);
    // This surface only wraps the caller's memory, so the blit writes straight into argb and
    // freeing the surface leaves the pixels there.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(argb, width, count, 32, width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!target) return false;
    SDL_Rect rows{0, first, width, count};
    const bool copied = SDL_BlitSurface(surface_, &rows, target, nullptr) == 0;
    SDL_FreeSurface(target);
    return copied;
}

bool DecodePicture(std::span<const std::uint8_t> bytes, WStringView fileName, DecodedPicture& out) {
    out = {};
    const std::optional<ImageInfo> info = ReadImageHeader(bytes, fileName);
    // SDL_RWFromConstMem takes the size as an int.
    if (!info || bytes.size() > std::size_t(SDL_MAX_SINT32)) return false;
    // A null here, as for TGA, falls through to SDL_image below.
    std::unique_ptr<RowDecoder> rows = info->type == ImageFileType::Jpeg  ? OpenJpegRows(bytes)
                                       : info->type == ImageFileType::Png ? OpenPngRows(bytes)
                                                                          : nullptr;
    if (rows) {
        // The header decided the limits: a file whose data disagrees with it is damaged.
        if (rows->width() != info->width || rows->height() != info->height) return false;
        out.rows_ = std::move(rows);
        out.info_ = *info;
        return true;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return false;
    // The 1 has SDL_image close the stream, on failure too.
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, CodecType(info->type));
    if (!surface) return false;
    // The header decided the limits: a file whose data disagrees with it is damaged.
    if (surface->w != info->width || surface->h != info->height) {
        SDL_FreeSurface(surface);
        return false;
    }
    // ReadRows must copy pixels, not blend them over its zeros: blending would turn 0x80FF0000
    // into about 0x80800000.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    out.surface_ = surface;
    out.info_ = *info;
    return true;
}

bool DecodeImage(std::span<const std::uint8_t> bytes, WStringView fileName, DecodedImage& out) {
    out = {};
    DecodedPicture picture;
    if (!DecodePicture(bytes, fileName, picture)) return false;
    out.argb.resize(std::size_t(picture.info().width) * std::size_t(picture.info().height));
    // Rows may fail after a good header; the partly filled pixels are then dropped.
    if (!picture.ReadRows(0, picture.info().height, out.argb.data())) {
        out = {};
        return false;
    }
    out.info = picture.info();
    return true;
}
