#include "app/authoring/OverlayCanvas.h"

#include <cmath>

#include "platform/Text.h"

void OverlayCanvas::Line(float x0, float y0, float x1, float y1, Color color) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f) return;
    // A quad one pixel wide along the segment, reaching half a pixel beyond both ends so that
    // frames close at their corners.
    const float ux = dx / length * 0.5f, uy = dy / length * 0.5f;
    const float nx = -uy, ny = ux;
    const Vertex corners[4] = {{x0 - ux + nx, y0 - uy + ny, color},
                               {x1 + ux + nx, y1 + uy + ny, color},
                               {x1 + ux - nx, y1 + uy - ny, color},
                               {x0 - ux - nx, y0 - uy - ny, color}};
    lines_.AddQuad(corners);
}

void OverlayCanvas::Frame(float left, float top, float right, float bottom, Color color) {
    // Pixel centres of the outermost rows and columns inside the rectangle.
    const float l = left + 0.5f, t = top + 0.5f, r = right - 0.5f, b = bottom - 0.5f;
    Line(l, t, r, t, color);
    Line(r, t, r, b, color);
    Line(r, b, l, b, color);
    Line(l, b, l, t, color);
}

void OverlayCanvas::DrawLines() {
    lines_.Draw(device_, kNoTexture, BlendMode::Alpha, ScaleFilter::Point);
    lines_.Clear();
}

int OverlayCanvas::Text(int x, int y, std::uint32_t argb, std::string_view utf8) {
    if (!font_) return 0;
    const WString text = Utf8ToUtf16(utf8);
    font_->DrawText(float(x), float(y), argb, text, nullptr, false);
    return font_->MeasureText(text).width;
}

int OverlayCanvas::TextWidth(std::string_view utf8) const {
    return font_ ? font_->MeasureText(Utf8ToUtf16(utf8)).width : 0;
}

int OverlayCanvas::LineHeight() const {
    return font_ ? int(std::ceil(font_->LineHeight())) : 0;
}
