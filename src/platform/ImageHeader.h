#pragma once
// The image information of a picture file in memory, read from its header alone: the file type,
// the size and whether the source pixels are 32-bit with an alpha channel. PNG and JPEG are
// recognised by their bytes; TGA has no signature and is taken only when the file's name ends in
// ".tga". Pictures larger than the limits below are refused before anything is decoded, so a
// damaged header can never make the decoder allocate gigabytes.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Text.h"

enum class ImageFileType : std::uint8_t { Png, Jpeg, Tga };

inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = 16 * 1024 * 1024;

struct ImageInfo {
    ImageFileType type = ImageFileType::Png;
    int width = 0;
    int height = 0;
    // The source is 32-bit ARGB: 8-bit RGBA PNG, or 32-bit true-colour TGA.
    // Every other source (JPEG, RGB, grey, palette, 16 bits per channel) is not.
    bool alpha32 = false;
};

// Nothing when the bytes are no picture of the three types, or its size is 0 or over the limits.
std::optional<ImageInfo> ReadImageHeader(std::span<const std::uint8_t> bytes, WStringView fileName);
