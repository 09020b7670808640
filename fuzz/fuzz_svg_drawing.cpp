// The SVG drawing reader on outside bytes: it must refuse what it cannot read and, when it draws,
// give every pixel of the asked size, upright or turned.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/SvgPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> document(data, size);
    SvgSize own;
    std::string error;
    ReadSvgSize(document, own, error);
    std::vector<std::uint32_t> argb;
    if (RenderSvg(document, 16, 12, argb, error) && argb.size() != 16u * 12u) __builtin_trap();
    // Turned, the drawing is drawn upright into a picture of its own first.
    if (RenderSvg(document, 16, 12, argb, error, -25) && argb.size() != 16u * 12u) __builtin_trap();
    return 0;
}
