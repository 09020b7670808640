/*
 * Writes ARGB pixels to picture files by way of a temporary file that takes the final name only
 * once its data is written. PNG and JPEG share SaveThroughCodec, which wraps the pixels in an SDL
 * surface and calls the codec through a function pointer, while TGA is assembled in memory byte by
 * byte. Null pixels or a size that is not positive are refused before the disk is touched.
 */
#include "platform/ImageEncode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <system_error>
#include <vector>

namespace {

using SaveFunction = int (*)(SDL_Surface*, const char*, int quality);

// Saves into a temporary file beside the target and renames it, so that a failed write never
// leaves a half-written picture under the final name.
bool SaveThroughCodec(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                      int height, SaveFunction save, int quality) {
    if (!argb || width <= 0 || height <= 0) return false;
    // The surface borrows the caller's pixels without copying them, and freeing it leaves them
    // alone. Rows must be packed, width * 4 bytes each.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    std::filesystem::path temporary = path;
    // Appended to the whole name, as in shot.png.part, so the file shares the target's directory
    // and the rename stays within one file system.
    temporary += ".part";
    const bool saved = save(surface, temporary.string().c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    std::error_code error;
    if (saved) std::filesystem::rename(temporary, path, error);
    if (!saved || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Takes an unused quality only to fit SaveFunction.
int SavePng(SDL_Surface* surface, const char* file, int) {
    return IMG_SavePNG(surface, file);
}
int SaveJpeg(SDL_Surface* surface, const char* file, int quality) {
    return IMG_SaveJPG(surface, file, quality);
}

}  // namespace

bool WritePngFile(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                  int height) {
    return SaveThroughCodec(path, argb, width, height, SavePng, 0);
}

bool WriteJpegFile(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                   int height, int quality) {
    // JPEG stores no alpha, so the top byte of each pixel is lost.
    return SaveThroughCodec(path, argb, width, height, SaveJpeg, quality);
}

bool WriteTgaFile(const std::filesystem::path& path, const std::uint32_t* argb, int width,
                  int height) {
    // The header keeps each side in 16 bits, low byte first: a width of 800 (0x0320) is stored as
    // 0x20, 0x03.
    if (!argb || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<std::uint8_t>(width);
    bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height);
    bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;  // 8 alpha bits, top row first
    bytes.reserve(bytes.size() + std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        const std::uint32_t p = argb[i];
        bytes.push_back(static_cast<std::uint8_t>(p));        // blue
        bytes.push_back(static_cast<std::uint8_t>(p >> 8));   // green
        bytes.push_back(static_cast<std::uint8_t>(p >> 16));  // red
        bytes.push_back(static_cast<std::uint8_t>(p >> 24));  // alpha
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered data out so that a late write error shows in the check below; the
        // enclosing block then closes the file before the rename.
        out.flush();
        if (!out) {
            std::error_code error;
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}
