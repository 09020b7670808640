/*
 * Reads SVG documents from memory with librsvg, draws them through a cairo image surface and hands
 * back plain pixel values. Both entry points open the document anew through Open, so a caller can
 * ask ReadSvgSize for a size, pick its own and pass the same bytes to RenderSvg; no state is kept
 * between calls.
 */
#include "platform/SvgPicture.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace {

struct HandleFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleFree>;

constexpr int kLargestSide = 8192;  // beyond this a recipe is surely wrong

// The error's text, freeing it.
std::string Take(GError* error, const char* fallback) {
    // The message is copied before the GError that owns it is freed; a null error gives the
    // fallback.
    std::string text = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    return text;
}

Handle Open(std::span<const std::uint8_t> document, std::string& error) {
    if (document.empty()) {
        error = "the SVG document is empty";
        return nullptr;
    }
    GError* failure = nullptr;
    Handle handle(rsvg_handle_new_from_data(document.data(), document.size(), &failure));
    if (!handle) error = "not a readable SVG document: " + Take(failure, "unknown reason");
    return handle;
}

// Undoes cairo's premultiplied alpha, rounding to nearest: 0x80400000 has alpha 128 and red 64,
// and (64 * 255 + 64) / 128 = 128 gives 0x80800000. Alpha 0 returns early, as it cannot be divided
// by; the cap at 255 covers a channel larger than its alpha.
std::uint32_t Straight(std::uint32_t premultiplied) {
    const std::uint32_t a = premultiplied >> 24;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const std::uint32_t v = (premultiplied >> shift) & 0xFF;
        return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) << shift;
    };
    return a << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

bool ReadSvgSize(std::span<const std::uint8_t> document, SvgSize& size, std::string& error) {
    size = {};
    const Handle handle = Open(document, error);
    if (!handle) return false;
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), nullptr, nullptr, nullptr, nullptr,
                                             &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    size.width = int(std::lround(width));
    size.height = int(std::lround(height));
    // Checked after rounding, so a side of 0.4 becomes 0 and is refused.
    if (size.width < 1 || size.height < 1 || size.width > kLargestSide ||
        size.height > kLargestSide) {
        size = {};
        error = "the SVG document names no usable size (give it width and height, or a viewBox)";
        return false;
    }
    return true;
}

bool RenderSvg(std::span<const std::uint8_t> document, int width, int height,
               std::vector<std::uint32_t>& argb, std::string& error) {
    argb.clear();
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        error = "an SVG picture's size must be 1.." + std::to_string(kLargestSide) + " a side";
        return false;
    }
    const Handle handle = Open(document, error);
    if (!handle) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* failure = nullptr;
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &failure);
    cairo_destroy(cr);
    // Cairo reports a failed surface through its status rather than a null pointer, and drawing
    // must be flushed before the pixels are read directly.
    if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows are stepped by the stride, which cairo chooses and which may exceed width * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        argb.resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
            for (int x = 0; x < width; ++x) argb[std::size_t(y) * width + x] = Straight(row[x]);
        }
    } else {
        error = "the SVG document cannot be drawn: " + Take(failure, "the renderer failed");
    }
    cairo_surface_destroy(surface);
    // Both sides are at least 1, so the pixels are empty exactly when drawing failed.
    return !argb.empty();
}
