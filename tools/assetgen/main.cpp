// assetgen RECIPE.json OUTPUT [SIZE]: draws a picture (.png, .jpg, .tga) or synthesises a sound
// (.wav) from its recipe. An OUTPUT holding "##" is a frame sequence: "##" becomes the two-digit
// frame number, counting from the recipe's "first" (default 1). A picture with a SIZE ("48x48") is
// drawn at the recipe's size and shrunk to that one (icons in every size from one recipe).
// assetgen DRAWING.svg OUTPUT [SIZE]: renders an SVG drawing as it stands, at its own size or
// fitted into SIZE (keeping its proportions).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "PictureRecipe.h"
#include "Shrink.h"
#include "SoundRecipe.h"
#include "platform/AudioWavWriter.h"
#include "platform/ImageEncode.h"

namespace {

std::string Extension(const std::string& path) {
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string FramePath(const std::string& pattern, int number) {
    const auto at = pattern.find("##");
    if (at == std::string::npos) return pattern;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return pattern.substr(0, at) + digits + pattern.substr(at + 2);
}

struct Size {
    int width = 0, height = 0;  // 0: the recipe's own
};

bool WritePicture(const Canvas& canvas, const std::string& path, int quality, Size size) {
    auto pixels = canvas.ToArgb();
    int width = canvas.width(), height = canvas.height();
    if (size.width > 0 && size.width <= width && size.height > 0 && size.height <= height) {
        pixels = ShrinkArgb(pixels, width, height, size.width, size.height);
        width = size.width;
        height = size.height;
    } else if (size.width != 0) {
        return false;  // only ever smaller
    }
    const std::string ext = Extension(path);
    if (ext == "png") return WritePngFile(path, pixels.data(), width, height);
    if (ext == "jpg" || ext == "jpeg")
        return WriteJpegFile(path, pixels.data(), width, height, quality);
    if (ext == "tga") return WriteTgaFile(path, pixels.data(), width, height);
    return false;
}

int MakePictures(const nlohmann::json& recipe, const std::string& output, const std::string& name,
                 Size size) {
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    const int frames = FrameCount(recipe);
    const int first = recipe.value("first", 1);
    const int quality = recipe.value("quality", 90);
    for (int frame = 0; frame < frames; ++frame) {
        PictureResult picture = DrawPicture(recipe, frame, folder);
        if (!picture.error.empty()) {
            std::cerr << name << ": " << picture.error << "\n";
            return 1;
        }
        const std::string path = FramePath(output, first + frame);
        if (!WritePicture(*picture.canvas, path, quality, size)) {
            std::cerr << name << ": cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

int MakeSound(const nlohmann::json& recipe, const std::string& output, const std::string& name) {
    const SoundResult sound = SynthesiseSound(recipe);
    if (!sound.error.empty()) {
        std::cerr << name << ": " << sound.error << "\n";
        return 1;
    }
    const std::string temporary = output + ".part";
    WavFileWriter wave;
    const bool written = wave.Open(temporary, sound.rate, sound.channels) &&
                         wave.Write(sound.samples) && wave.Close();
    if (!written || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::cerr << name << ": cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Size size;
    if ((argc != 3 && argc != 4) ||
        (argc == 4 && (std::sscanf(argv[3], "%dx%d", &size.width, &size.height) != 2 ||
                       size.width <= 0 || size.height <= 0))) {
        std::cerr << "usage: assetgen RECIPE.json OUTPUT(.png|.jpg|.tga|.wav, \"##\" for frames) "
                     "[WIDTHxHEIGHT]\n"
                     "       assetgen DRAWING.svg OUTPUT(.png|.jpg|.tga) [WIDTHxHEIGHT]\n";
        return 2;
    }
    const std::string name = argv[1], output = argv[2];
    if (Extension(name) == "svg") {
        // A drawing on its own is the recipe that holds nothing else, rendered at the asked size.
        nlohmann::json recipe{{"svg", std::filesystem::path(name).filename().string()}};
        if (size.width > 0) recipe["size"] = {size.width, size.height};
        return MakePictures(recipe, output, name, Size{});
    }
    std::ifstream in(name);
    if (!in) {
        std::cerr << name << ": cannot open the recipe\n";
        return 1;
    }
    // The JSON library reports malformed text and wrong value types by throwing; a broken recipe
    // becomes a message naming the file.
    try {
        const nlohmann::json recipe = nlohmann::json::parse(in);
        const std::string ext = Extension(output);
        if (ext == "wav" || ext == "mp3") return MakeSound(recipe, output, name);
        if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga")
            return MakePictures(recipe, output, name, size);
        std::cerr << name << ": unknown output kind ." << ext << "\n";
        return 1;
    } catch (const nlohmann::json::exception& error) {
        std::cerr << name << ": " << error.what() << "\n";
        return 1;
    }
}
