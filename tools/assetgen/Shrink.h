#pragma once
// A picture made smaller by averaging: each new pixel is the mean of the old pixels whose centres
// fall inside it (colours weighted by their alpha, so transparent edges do not darken). Icons are
// drawn once large and shrunk to every size a desktop asks for.
#include <cstdint>
#include <vector>

std::vector<std::uint32_t> ShrinkArgb(const std::vector<std::uint32_t>& argb, int width, int height,
                                      int newWidth, int newHeight);
