#pragma once
// Drawing an SVG document (held in memory) into 32-bit ARGB pixels with the vector renderer. The
// document is read without a base address, so it cannot pull in other files: a picture that
// links an outside image draws without it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SvgSize {
    int width = 0, height = 0;
};

// The document's own size in pixels: its width and height, else its viewBox. False, with a
// message in `error`, when the document cannot be read or names no size.
bool ReadSvgSize(std::span<const std::uint8_t> document, SvgSize& size, std::string& error);

// Draws the document scaled to fit width x height, keeping its proportions and centred, into
// straight (not premultiplied) ARGB pixels (0xAARRGGBB, top row first); what it leaves empty is
// transparent. With `turnDegrees` the drawing is first turned clockwise about its middle, and it
// is the turned outline that is fitted. False, with `argb` emptied and a message in `error`, when
// the document is refused.
bool RenderSvg(std::span<const std::uint8_t> document, int width, int height,
               std::vector<std::uint32_t>& argb, std::string& error, double turnDegrees = 0);

// The width and height of the box that holds a width x height picture turned by `turnDegrees`.
SvgSize TurnedSize(SvgSize size, double turnDegrees);
