#pragma once
// Sets one line of text on a canvas with a DejaVu font, anchored at its baseline-left (or centre,
// or right end) point (x, y). Returns an error text, empty on success.
#include <string>

#include "Canvas.h"

std::string SetText(Canvas& canvas, const std::string& utf8, const std::string& fontFile,
                    float size, float x, float y, const std::string& align, Rgba color,
                    Rgba outline, float outlineWidth);
