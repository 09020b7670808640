#pragma once
// Decoding a picture file in memory (PNG, JPEG or TGA, recognised as ReadImageHeader does) into
// 32-bit ARGB pixels with the image codec.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ImageHeader.h"

struct DecodedImage {
    ImageInfo info;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, info.width values a row, top row first
};

// False, with `out` emptied, when the header is refused or the codec cannot read the file (a
// truncated or damaged picture). Pixels the file leaves transparent (a palette's colour key)
// read as 0.
bool DecodeImage(std::span<const std::uint8_t> bytes, WStringView fileName, DecodedImage& out);
