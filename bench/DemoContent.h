#pragma once
// The built demo game for the whole-run benchmarks, and the bare SDL programs' share of its
// content: the picture files a scene shows, read, decoded with SDL2_image and uploaded.
// Needs the demo built beside the binary (build/<preset>/demo and its staged sources).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace demo {

namespace fs = std::filesystem;

inline const fs::path kBinary = KELDMOOR_BINARY_DIR;
inline const fs::path kStage = kBinary / "content/demo/stage";  // the unpacked content tree

// The demo's archives without the logos, so the game starts at the main menu, in a folder of
// this run's own with private settings, profiles and lock.
inline fs::path WithoutLogos(const std::string& run) {
    const fs::path f = kBinary / "bench-runs" / run;
    fs::remove_all(f);
    fs::create_directories(f / "game");
    fs::copy(kBinary / "demo/data", f / "game/data", fs::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (f / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (f / "share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", f.c_str(), 1);
    return f / "game";
}

inline std::string ToFilePath(std::string contentPath) {
    for (char& c : contentPath)
        if (c == '\\') c = '/';
    return contentPath;
}

// The scene's source (content/demo/scenes/<scene>.json); null JSON when it does not read.
inline nlohmann::json SceneSource(const std::string& scene) {
    std::ifstream in(fs::path(KELDMOOR_SOURCE_DIR) / "content/demo/scenes" / (scene + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

// The picture files a scene's objects load, from its source: every frame of an animation, each
// file once (objects that name the same file share its picture).
inline std::vector<fs::path> ScenePictures(const std::string& scene) {
    const auto source = SceneSource(scene);
    std::vector<fs::path> files;
    const auto add = [&files](const fs::path& file) {
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    for (const auto& object : source.value("objects", nlohmann::json::array())) {
        const std::string kind = object.value("kind", ""),
                          name = ToFilePath(object.value("name", ""));
        if (kind == "SPOT" || name.empty()) continue;
        if (kind != "2DAN") {
            add(kStage / name);
            continue;
        }
        // "...01.png", "...02.png" and on while the frames exist.
        const std::size_t digits = name.size() - 6;
        for (int n = std::stoi(name.substr(digits, 2));; ++n) {
            std::string frame = name;
            frame.replace(digits, 2, (n < 10 ? "0" : "") + std::to_string(n));
            if (!fs::exists(kStage / frame)) break;
            add(kStage / frame);
        }
    }
    return files;
}

// The file's bytes; none when it cannot be read.
inline std::vector<unsigned char> ReadWhole(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return {};
    std::vector<unsigned char> bytes(size);
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

// The picture read and decoded with SDL2_image (TGA named, as it has no signature); null when it
// does not decode. Free it with SDL_FreeSurface.
inline SDL_Surface* DecodePicture(const fs::path& file) {
    std::vector<unsigned char> bytes = ReadWhole(file);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return file.extension() == ".tga" ? IMG_LoadTyped_RW(rw, 1, "TGA") : IMG_Load_RW(rw, 1);
}

// Reads and decodes every picture and, with a renderer, uploads each one as a texture; the
// textures are kept in `textures` (destroy them).
inline int DecodePictures(const std::vector<fs::path>& files, SDL_Renderer* renderer,
                          std::vector<SDL_Texture*>* textures = nullptr) {
    int decoded = 0;
    for (const fs::path& file : files) {
        SDL_Surface* surface = DecodePicture(file);
        if (!surface) continue;
        ++decoded;
        if (renderer) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            if (textures && texture)
                textures->push_back(texture);
            else if (texture)
                SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(surface);
    }
    return decoded;
}

}  // namespace demo
