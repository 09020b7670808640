#include "platform/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/NameMatch.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t BigEndian32(Bytes b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}
std::uint32_t BigEndian16(Bytes b, std::size_t at) {
    return (std::uint32_t(b[at]) << 8) | b[at + 1];
}
std::uint32_t LittleEndian16(Bytes b, std::size_t at) {
    return b[at] | (std::uint32_t(b[at + 1]) << 8);
}

std::optional<ImageInfo> Sized(ImageFileType type, std::uint32_t width, std::uint32_t height,
                               bool alpha32) {
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxImageSide) ||
        height > std::uint32_t(kMaxImageSide) ||
        std::int64_t(width) * std::int64_t(height) > kMaxImagePixels)
        return std::nullopt;
    return ImageInfo{type, int(width), int(height), alpha32};
}

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(Bytes b) {
    return b.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), b.begin());
}
bool IsJpeg(Bytes b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// The signature, then the first chunk, which must be IHDR: width, height, bit depth, colour type.
std::optional<ImageInfo> ReadPng(Bytes b) {
    if (b.size() < 8 + 8 + 13) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    const std::uint8_t bitDepth = b[24];
    const std::uint8_t colourType = b[25];
    constexpr std::uint8_t kRgba = 6;
    return Sized(ImageFileType::Png, BigEndian32(b, 16), BigEndian32(b, 20),
                 colourType == kRgba && bitDepth == 8);
}

bool IsStartOfFrame(std::uint8_t marker) {
    // C0..CF are frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first frame header; JPEG never carries alpha.
std::optional<ImageInfo> ReadJpeg(Bytes b) {
    std::size_t at = 2;
    while (at < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) break;
        const std::uint8_t marker = b[at++];
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        if (standalone) continue;
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        if (at + 2 > b.size()) break;
        const std::size_t length = BigEndian16(b, at);
        if (length < 2 || at + length > b.size()) break;
        if (IsStartOfFrame(marker)) {
            if (length < 7) return std::nullopt;
            return Sized(ImageFileType::Jpeg, BigEndian16(b, at + 5), BigEndian16(b, at + 3),
                         false);
        }
        at += length;
    }
    return std::nullopt;
}

// Whether the run-length packets from `at` on hold `pixels` pixels of `pixelBytes` each: a packet's
// first byte gives its count (low seven bits, plus one) and whether it repeats one pixel (high bit)
// or carries that many.
bool RunLengthPixelsComplete(Bytes b, std::size_t at, std::uint64_t pixels,
                             std::uint64_t pixelBytes) {
    while (pixels > 0) {
        if (at >= b.size()) return false;
        const std::uint8_t packet = b[at++];
        const std::uint64_t count = (packet & 0x7Fu) + 1u;
        const std::uint64_t data = (packet & 0x80u) ? pixelBytes : count * pixelBytes;
        if (data > b.size() - at) return false;
        at += std::size_t(data);
        pixels -= std::min(count, pixels);
    }
    return true;
}

bool NamedTga(WStringView name) {
    constexpr WStringView kExtension = u".tga";
    return name.size() >= kExtension.size() &&
           EqualsNoCase(name.substr(name.size() - kExtension.size()), kExtension);
}

// The 18-byte header: identification length at 0, colour map type at 1 and its entry count at 5
// and entry bits at 7, image type at 2, width at 12, height at 14, depth at 16. A 32-bit
// true-colour file counts as ARGB whatever its descriptor claims, since the codec decodes and
// draws its fourth byte as alpha either way.
std::optional<ImageInfo> ReadTga(Bytes b) {
    if (b.size() < 18) return std::nullopt;
    const std::uint8_t imageType = b[2];
    const bool trueColour = imageType == 2 || imageType == 10;
    const bool known =
        trueColour || imageType == 1 || imageType == 3 || imageType == 9 || imageType == 11;
    if (!known) return std::nullopt;
    const std::uint8_t depth = b[16];
    const std::uint32_t width = LittleEndian16(b, 12), height = LittleEndian16(b, 14);
    const std::optional<ImageInfo> info =
        Sized(ImageFileType::Tga, width, height, trueColour && depth == 32);
    if (!info) return std::nullopt;
    // A file must hold all of its pixels, compressed or not; the codec would make up the missing
    // ones, differently from one decode to the next.
    const std::uint64_t mapBytes =
        b[1] == 1 ? std::uint64_t(LittleEndian16(b, 5)) * ((b[7] + 7u) / 8u) : 0;
    const std::uint64_t pixelStart = 18u + b[0] + mapBytes;
    const std::uint64_t pixels = std::uint64_t(width) * height, pixelBytes = (depth + 7u) / 8u;
    const bool compressed = imageType >= 9;
    if (pixelStart > b.size()) return std::nullopt;
    if (compressed ? !RunLengthPixelsComplete(b, std::size_t(pixelStart), pixels, pixelBytes)
                   : pixelStart + pixels * pixelBytes > b.size())
        return std::nullopt;
    return info;
}

}  // namespace

std::optional<ImageInfo> ReadImageHeader(std::span<const std::uint8_t> bytes,
                                         WStringView fileName) {
    if (IsPng(bytes)) return ReadPng(bytes);
    if (IsJpeg(bytes)) return ReadJpeg(bytes);
    if (NamedTga(fileName)) return ReadTga(bytes);
    return std::nullopt;
}
