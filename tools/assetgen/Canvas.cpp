/*
 * Keeps a picture as rows of float colours in one array and combines new colours into it pixel by
 * pixel. Put selects one of four compose operations, each of which ignores points outside the
 * canvas, so shapes may cross its edge. Values stay floats until ToArgb rounds them to packed
 * 8-bit pixels.
 */
#include "Canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background) {}

// Colours are not premultiplied, so each is weighted by its opacity and the sum divided by the
// resulting one. White at 0.5 over black at 0.5 gives opacity 0.75 and grey 0.5 / 0.75, about
// 0.67.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& d = pixels_[std::size_t(y) * width_ + x];
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    // Set last, because the three colour lines still need the old opacity.
    d.a = outA;
}

// Opacity rises along with the light, so a glow also shows on an empty pixel; sums stop at 1.
void Canvas::Add(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = pixels_[std::size_t(y) * width_ + x];
    const float k = c.a * coverage;
    d.r = std::min(1.0f, d.r + c.r * k);
    d.g = std::min(1.0f, d.g + c.g * k);
    d.b = std::min(1.0f, d.b + c.b * k);
    d.a = std::min(1.0f, d.a + k);
}

void Canvas::Atop(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Rgba& d = pixels_[std::size_t(y) * width_ + x];
    if (d.a <= 0) return;  // nothing drawn here: the empty margin stays as it is
    d.r += (c.r - d.r) * a;
    d.g += (c.g - d.g) * a;
    d.b += (c.b - d.b) * a;
}

void Canvas::Multiply(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Rgba& d = pixels_[std::size_t(y) * width_ + x];
    d.r *= 1 + (c.r - 1) * a;
    d.g *= 1 + (c.g - 1) * a;
    d.b *= 1 + (c.b - 1) * a;
}

bool Canvas::Crop(int x, int y, int width, int height) {
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > width_ || y + height > height_)
        return false;
    std::vector<Rgba> part(std::size_t(width) * height);
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels_.begin() + std::ptrdiff_t(std::size_t(y + row) * width_ + x), width,
                    part.begin() + std::ptrdiff_t(std::size_t(row) * width));
    // The old width is needed to find the source rows, so the size changes only after the copy.
    pixels_ = std::move(part);
    width_ = width;
    height_ = height;
    return true;
}

void Canvas::Put(int x, int y, Rgba c, float coverage, Compose compose) {
    switch (compose) {
        case Compose::Over:
            Blend(x, y, c, coverage);
            break;
        case Compose::Add:
            Add(x, y, c, coverage);
            break;
        case Compose::Atop:
            Atop(x, y, c, coverage);
            break;
        case Compose::Multiply:
            Multiply(x, y, c, coverage);
            break;
    }
}

std::vector<std::uint32_t> Canvas::ToArgb() const {
    std::vector<std::uint32_t> out(pixels_.size());
    // Clamps before scaling so that no channel spills into its neighbour's byte; 0.5 becomes 128.
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        out[i] = channel(p.a) << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
    }
    return out;
}

// Text of another length or form gives opaque black. "#ff8000" gives red 1, green about 0.5, blue
// 0 and opacity 1.
Rgba ParseColor(const std::string& text) {
    Rgba c;
    if (text.size() != 7 && text.size() != 9) return c;
    if (text[0] != '#') return c;
    auto byte = [&](std::size_t at) {
        return static_cast<float>(std::stoul(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // Checked before `byte` runs, because std::stoul throws when it finds no digits.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return c;
    c.r = byte(1);
    c.g = byte(3);
    c.b = byte(5);
    c.a = text.size() == 9 ? byte(7) : 1.0f;
    return c;
}
