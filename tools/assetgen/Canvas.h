#pragma once
// A picture being drawn: straight (not premultiplied) RGBA in floats, composited "over".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// How a colour meets the pixel under it: covering it, adding light to it, covering it only as far
// as the pixel is already drawn (its opacity kept: texture and light on an SVG picture), or
// multiplying it, opacity kept (tinting a grey drawing while keeping its shading).
enum class Compose { Over, Add, Atop, Multiply };

// Colour of a paint at a pixel centre.
using Paint = std::function<Rgba(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height, Rgba background);

    int width() const { return width_; }
    int height() const { return height_; }

    // Blends colour c over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Rgba c, float coverage);
    // Adds light: the colour times coverage is added to the pixel (glows, sparks).
    void Add(int x, int y, Rgba c, float coverage);
    // Covers the pixel only as far as it is opaque, keeping its opacity.
    void Atop(int x, int y, Rgba c, float coverage);
    void Multiply(int x, int y, Rgba c, float coverage);
    void Put(int x, int y, Rgba c, float coverage, Compose compose);
    // The part x, y, width, height (within the canvas, else false and unchanged).
    bool Crop(int x, int y, int width, int height);
    Rgba At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void Set(int x, int y, Rgba c) { pixels_[std::size_t(y) * width_ + x] = c; }

    std::vector<std::uint32_t> ToArgb() const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

Rgba ParseColor(const std::string& text);  // "#rrggbb" or "#rrggbbaa"
