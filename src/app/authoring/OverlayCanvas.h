#pragma once
// Drawing for the author's overlays: one-pixel lines and frames gathered into one batch, shaded
// boxes, and plain text in one font, straight onto the device over the finished frame.
#include <string_view>

#include "platform/RenderDevice.h"
#include "render/Font.h"
#include "scene/QuadBatch.h"

class OverlayCanvas {
public:
    // `font` may be null: the text then takes no room and draws nothing.
    OverlayCanvas(RenderDevice& device, Font* font) : device_(device), font_(font) {}

    // Lines wait in the batch until DrawLines.
    void Line(float x0, float y0, float x1, float y1, Color color);
    void Frame(float left, float top, float right, float bottom, Color color);
    void DrawLines();

    void Shade(const IntRect& rect, Color color) {
        device_.FillRect(rect, color, BlendMode::Alpha);
    }
    // Draws at once; the width the text took.
    int Text(int x, int y, std::uint32_t argb, std::string_view utf8);
    int TextWidth(std::string_view utf8) const;
    int LineHeight() const;

private:
    RenderDevice& device_;
    Font* font_;
    QuadBatch lines_;
};
