#pragma once
// Plain one-colour pictures written into a benchmark's loose data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ImageEncode.h"

// Writes a width x height PNG of one colour (ARGB) at the content path ("scenes\\a\\b.png")
// under `folder`.
inline void WritePicture(const std::filesystem::path& folder, const std::string& contentPath,
                         int width, int height, std::uint32_t argb) {
    std::string relative = contentPath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    std::filesystem::create_directories((folder / relative).parent_path());
    const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), argb);
    WritePngFile(folder / relative, pixels.data(), width, height);
}
