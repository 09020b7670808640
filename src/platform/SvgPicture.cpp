/*
 * Turns an SVG document held in memory into straight ARGB pixels, using librsvg to parse and draw
 * it and cairo for the surfaces. Measuring and drawing each parse the document afresh through
 * Open, so no state is kept between calls. A drawing without a turn goes straight onto the target
 * surface; a turned one is first drawn upright on a second surface, which is then painted rotated
 * onto the target. The finished surface holds premultiplied colours, which are converted pixel by
 * pixel on the way out.
 */
#include "platform/SvgPicture.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace {

// The handle is a reference-counted GObject, so dropping the reference Open received takes
// g_object_unref, not delete.
struct HandleFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleFree>;

// At this limit a square surface already takes 8192 x 8192 x 4 bytes, or 256 MiB.
constexpr int kLargestSide = 8192;  // beyond this a recipe is surely wrong

// The error's text, freeing it.
std::string Take(GError* error, const char* fallback) {
    // A failure can arrive with no GError, as when DrawTurned finds no size; the fallback speaks
    // then. The message is copied before the error that owns it is freed.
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

// Undoes cairo's premultiplied alpha, rounding to nearest: alpha 128 with a stored channel of 64
// gives (64 * 255 + 64) / 128 = 128. Alpha 0 returns early, as it would divide by zero, and the
// cap at 255 keeps a channel larger than its alpha from spilling into its neighbour.
std::uint32_t Straight(std::uint32_t premultiplied) {
    const std::uint32_t a = premultiplied >> 24;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const std::uint32_t v = (premultiplied >> shift) & 0xFF;
        return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) << shift;
    };
    return a << 24 | channel(16) | channel(8) | channel(0);
}

constexpr double kPi = 3.14159265358979323846;

// The box that holds a width x height picture turned by `turn` radians.
void TurnedBox(double width, double height, double turn, double& boxWidth, double& boxHeight) {
    // Absolute values make the box right in each quadrant: 200 x 100 turned by 90 or 270 degrees
    // gives 100 x 200.
    const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    boxWidth = width * c + height * s;
    boxHeight = width * s + height * c;
}

// The document's own size in pixels, as the renderer measures it (0 x 0 when it names none).
void OwnSize(RsvgHandle* handle, double& width, double& height) {
    width = height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return;
    // Without a usable width and height the viewBox's units are taken as pixels.
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    if (hasViewBox) {
        width = viewBox.width;
        height = viewBox.height;
    }
}

// Draws the drawing upright into a picture of its own at the scale that lets its turned outline
// fit width x height, then paints that picture turned about the middle of `cr`'s surface (the
// vector renderer refuses some drawings under a turned transform).
bool DrawTurned(cairo_t* cr, RsvgHandle* handle, int width, int height, double turnDegrees,
                GError** failure) {
    double ownWidth = 0, ownHeight = 0;
    OwnSize(handle, ownWidth, ownHeight);
    if (ownWidth <= 0 || ownHeight <= 0) return false;
    const double turn = turnDegrees * kPi / 180;
    double boxWidth = 0, boxHeight = 0;
    TurnedBox(ownWidth, ownHeight, turn, boxWidth, boxHeight);
    // The tighter side decides: a 200 x 100 drawing turned by 90 degrees has a 100 x 200 box, so
    // fitting 100 x 100 gives a scale of 0.5 and an upright drawing of 100 x 50 on a 102 x 52
    // surface.
    const double scale = std::min(width / boxWidth, height / boxHeight);
    // A pixel of empty margin all round keeps the turned edges smooth.
    const double drawnWidth = ownWidth * scale, drawnHeight = ownHeight * scale;
    const int uprightWidth = int(std::ceil(drawnWidth)) + 2,
              uprightHeight = int(std::ceil(drawnHeight)) + 2;
    cairo_surface_t* upright =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, uprightWidth, uprightHeight);
    cairo_t* uprightCr = cairo_create(upright);
    // Centred, so that the drawing's middle is also the surface's middle, about which the turn
    // below is made.
    const RsvgRectangle viewport{(uprightWidth - drawnWidth) / 2, (uprightHeight - drawnHeight) / 2,
                                 drawnWidth, drawnHeight};
    const bool drawn = rsvg_handle_render_document(handle, uprightCr, &viewport, failure);
    cairo_destroy(uprightCr);
    if (drawn) {
        // Cairo applies the last transform to the points first: the upright picture's middle moves
        // to the origin, is turned there, then lands on the target's middle. With y pointing down,
        // a positive angle turns clockwise.
        cairo_translate(cr, width / 2.0, height / 2.0);
        cairo_rotate(cr, turn);
        cairo_translate(cr, -uprightWidth / 2.0, -uprightHeight / 2.0);
        cairo_set_source_surface(cr, upright, 0, 0);
        // The filter belongs to the source pattern, so it must be set after the source is chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
    }
    cairo_surface_destroy(upright);
    return drawn;
}

}  // namespace

bool ReadSvgSize(std::span<const std::uint8_t> document, SvgSize& size, std::string& error) {
    size = {};
    const Handle handle = Open(document, error);
    if (!handle) return false;
    double width = 0, height = 0;
    OwnSize(handle.get(), width, height);
    // Rounding comes before the range check, so a side under half a pixel becomes 0 and is
    // refused.
    size.width = int(std::lround(width));
    size.height = int(std::lround(height));
    if (size.width < 1 || size.height < 1 || size.width > kLargestSide ||
        size.height > kLargestSide) {
        size = {};
        error = "the SVG document names no usable size (give it width and height, or a viewBox)";
        return false;
    }
    return true;
}

SvgSize TurnedSize(SvgSize size, double turnDegrees) {
    double boxWidth = 0, boxHeight = 0;
    TurnedBox(size.width, size.height, turnDegrees * kPi / 180, boxWidth, boxHeight);
    return {int(std::lround(boxWidth)), int(std::lround(boxHeight))};
}

bool RenderSvg(std::span<const std::uint8_t> document, int width, int height,
               std::vector<std::uint32_t>& argb, std::string& error, double turnDegrees) {
    // Emptied first because the return value is read from it: the size check guarantees at least
    // one pixel, so it is non-empty only after a successful drawing.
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
    const bool drawn = turnDegrees == 0
                           ? rsvg_handle_render_document(handle.get(), cr, &viewport, &failure)
                           : DrawTurned(cr, handle.get(), width, height, turnDegrees, &failure);
    cairo_destroy(cr);
    // Cairo reports a failed surface creation through its status, not a null pointer, so the check
    // here covers that too.
    if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        argb.resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by the stride in bytes, which may exceed width * 4. Cairo stores
            // ARGB32 as native-endian 32-bit words, so alpha is the top byte on any machine.
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
            for (int x = 0; x < width; ++x) argb[std::size_t(y) * width + x] = Straight(row[x]);
        }
    } else {
        error = "the SVG document cannot be drawn: " + Take(failure, "the renderer failed");
    }
    cairo_surface_destroy(surface);
    return !argb.empty();
}
