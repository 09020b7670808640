#pragma once
// Writing 32-bit ARGB pixels (0xAARRGGBB, top row first) as picture files: PNG and JPEG through
// the image codec, TGA (32-bit, with alpha) by our own writer. Used for screenshots and by the
// demo's asset generator. Each returns false, and leaves no partial file, when writing fails.
#include <cstdint>
#include <filesystem>

bool WritePngFile(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                  int height);
bool WriteJpegFile(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                   int height, int quality);
bool WriteTgaFile(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                  int height);
