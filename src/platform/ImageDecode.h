#pragma once
// Decoding a picture file in memory (PNG, JPEG or TGA, recognised as ReadImageHeader does) into
// 32-bit ARGB pixels with the image codec.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/ImageHeader.h"

struct SDL_Surface;

struct DecodedImage {
    ImageInfo info;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, info.width values a row, top row first
};

// A picture as the codec decoded it, in the codec's own pixel format, read out as ARGB a band of
// rows at a time: a picture goes to its textures without a whole 32-bit copy beside them. Grey
// and colour JPEG files and plain 8-bit RGB and RGBA PNG files are decoded only as their rows are
// read (see RowDecoder), so that not even the codec's copy of them is held; their bytes must
// outlive the decoded picture.
class RowDecoder;

class DecodedPicture {
public:
    DecodedPicture();
    ~DecodedPicture();
    DecodedPicture(DecodedPicture&& other) noexcept;
    DecodedPicture& operator=(DecodedPicture&& other) noexcept;
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    const ImageInfo& info() const { return info_; }

    // Writes rows [first, first + count) as ARGB into `argb` (info().width values a row). Pixels
    // the file leaves transparent (a palette's colour key) read as 0. False for rows outside the
    // picture or when the conversion fails.
    bool ReadRows(int first, int count, std::uint32_t* argb) const;

private:
    friend bool DecodePicture(std::span<const std::uint8_t>, WStringView, DecodedPicture&);
    void Free();

    ImageInfo info_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<RowDecoder> rows_;
};

// False, with `out` emptied, when the header is refused or the codec cannot read the file (a
// truncated or damaged picture; for a file decoded as its rows are read, damage past the header
// fails the reading of the rows instead).
bool DecodePicture(std::span<const std::uint8_t> bytes, WStringView fileName, DecodedPicture& out);

// The same, with every row read out as ARGB.
bool DecodeImage(std::span<const std::uint8_t> bytes, WStringView fileName, DecodedImage& out);
