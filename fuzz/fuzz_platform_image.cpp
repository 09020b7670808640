// The picture codec on outside bytes: the header reader and the decoder must refuse what they
// cannot read, never read out of bounds and never allocate beyond the size limits. The first
// byte picks the file name (TGA is only tried for a ".tga" name); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ImageDecode.h"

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
    return 0;
}
