// The picture codec on outside bytes: the header reader and the decoder must refuse what they
// cannot read, never read out of bounds and never allocate beyond the size limits. The first
// byte picks the file name (TGA is only tried for a ".tga" name); the rest is the file.
// Read in bands of rows, a decoded picture gives the same pixels as read whole, and a refused
// one fails again however often it is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ImageDecode.h"

namespace {

// A file refused whole whose header is taken meets its damage as its rows are read: each time
// it is read through in bands (from the top again after the failure) a band fails, inside its
// rows.
void ReadDamagedBands(std::span<const std::uint8_t> bytes, WStringView name) {
    DecodedPicture damaged;
    if (!DecodePicture(bytes, name, damaged)) return;
    const int width = damaged.info().width, height = damaged.info().height;
    std::vector<std::uint32_t> band(std::size_t(width) * 7);
    for (int pass = 0; pass < 2; ++pass) {
        bool failed = false;
        for (int first = 0; first < height && !failed; first += 7)
            failed = !damaged.ReadRows(first, std::min(7, height - first), band.data());
        if (!failed) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char16_t* const kNames[] = {u"scenes\\a.png", u"scenes\\a.jpg", u"scenes\\a.tga"};
    const WStringView name = kNames[data[0] % 3];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const std::optional<ImageInfo> info = ReadImageHeader(bytes, name);
    DecodedImage picture;
    const bool decoded = DecodeImage(bytes, name, picture);
    // A decoded picture always has its header's size and all of its pixels.
    if (decoded &&
        (!info || picture.info.width != info->width || picture.info.height != info->height ||
         picture.argb.size() != std::size_t(info->width) * std::size_t(info->height)))
        __builtin_trap();
    // Read a band of rows at a time (as pictures go to their textures), the same pixels as the
    // same decoded picture read whole (two decodes of a damaged file may differ in what the codec
    // leaves of it).
    if (!decoded) {
        ReadDamagedBands(bytes, name);
        return 0;
    }
    DecodedPicture bands;
    if (!DecodePicture(bytes, name, bands)) __builtin_trap();
    const int width = bands.info().width, height = bands.info().height;
    std::vector<std::uint32_t> whole(std::size_t(width) * std::size_t(height));
    if (!bands.ReadRows(0, height, whole.data())) __builtin_trap();
    std::vector<std::uint32_t> band(std::size_t(width) * 7);
    for (int first = 0; first < height; first += 7) {
        const int count = std::min(7, height - first);
        if (!bands.ReadRows(first, count, band.data()) ||
            !std::equal(band.begin(), band.begin() + std::ptrdiff_t(width) * count,
                        whole.begin() + std::ptrdiff_t(width) * first))
            __builtin_trap();
    }
    if (bands.ReadRows(height, 1, band.data())) __builtin_trap();
    return 0;
}
