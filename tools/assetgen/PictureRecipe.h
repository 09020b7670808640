#pragma once
// A picture recipe (JSON): its size, background and a list of drawing operations. A recipe with
// "frames": N draws N pictures; numbers written {"lerp": [a, b]} move from a to b over the
// frames, {"wave": [centre, amplitude]} swing once around the centre, for looping animations, and
// {"pulse": [rest, peak]} rise from rest to peak and back, so the first and last frames rest.
// With "svg": "file.svg" (found beside the recipe) the picture starts from that drawing, fitted
// into "size" (default: the drawing's own size) over the background; the ops draw on top.
// "crop": [x, y, w, h] keeps that part of the finished picture.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Canvas.h"

struct PictureResult {
    std::unique_ptr<Canvas> canvas;
    std::string error;  // empty on success
};

int FrameCount(const nlohmann::json& recipe);
// `folder` is where the recipe's own files (its "svg") are found.
PictureResult DrawPicture(const nlohmann::json& recipe, int frame,
                          const std::filesystem::path& folder = {});
