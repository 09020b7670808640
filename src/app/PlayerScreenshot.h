#pragma once
// The player's screenshot (F12): the whole view as a PNG in the user's pictures folder, named
// keldmoor-YYYYMMDD-HHMMSS.png after the local time; a second picture in the same second gets
// "-2", "-3", ... so that none is overwritten.
#include <ctime>
#include <filesystem>
#include <optional>

class RenderDevice;

// The file a screenshot taken at `when` gets in `folder`: the first name not taken yet.
std::filesystem::path PlayerScreenshotFile(const std::filesystem::path& folder, std::time_t when);

// Writes the device's current view into the pictures folder (made when missing); the file
// written, or nothing when it could not be. Both are traced.
std::optional<std::filesystem::path> SavePlayerScreenshotOf(RenderDevice& device);
