#pragma once
// Helpers of the picture tests: a data folder of pictures made by code, and the recording device
// as the graphics device.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ImageEncode.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "support/FreshFolder.h"
#include "support/GoldenPicture.h"

using PixelFunction = std::function<std::uint32_t(int x, int y)>;

inline std::vector<std::uint32_t> MakePixels(int width, int height, const PixelFunction& pixel) {
    std::vector<std::uint32_t> argb(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel(x, y);
    return argb;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 24-bit uncompressed TGA (no alpha), top row first.
inline std::vector<std::uint8_t> Tga24(int width, int height, const PixelFunction& pixel) {
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = std::uint8_t(width);
    bytes[13] = std::uint8_t(width >> 8);
    bytes[14] = std::uint8_t(height);
    bytes[15] = std::uint8_t(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            bytes.push_back(std::uint8_t(p));
            bytes.push_back(std::uint8_t(p >> 8));
            bytes.push_back(std::uint8_t(p >> 16));
        }
    return bytes;
}

// A folder for picture files, made the data folder, and the recording device as g_renderDevice.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder("pictures");
        savedDataFolder = g_app.dataFolder;
        g_app.dataFolder = folder;
    }
    void TearDown() override {
        g_app.dataFolder = savedDataFolder;
        std::filesystem::remove_all(folder);
    }

    // Writes a picture under a content path ("scenes\a.png"): PNG, JPEG or TGA by the extension.
    std::filesystem::path WritePicture(const std::string& contentPath, int width, int height,
                                       const PixelFunction& pixel) {
        std::string relative = contentPath;
        for (char& c : relative)
            if (c == '\\') c = '/';
        const std::filesystem::path file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        const std::vector<std::uint32_t> argb = MakePixels(width, height, pixel);
        std::string extension = file.extension().string();
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        bool written = false;
        if (extension == ".png") written = WritePngFile(file, argb.data(), width, height);
        if (extension == ".jpg") written = WriteJpegFile(file, argb.data(), width, height, 95);
        if (extension == ".tga") written = WriteTgaFile(file, argb.data(), width, height);
        EXPECT_TRUE(written) << contentPath;
        return file;
    }

    RecordingRenderDevice device;
    ScopedGlobal<RenderDevice> deviceGlobal{g_renderDevice, &device};
    std::filesystem::path folder;
    std::filesystem::path savedDataFolder;
};

// A picture test that draws with the headless software renderer, for golden pictures: the
// window's device is g_renderDevice while the test runs. Fixtures declare what holds textures
// after these members, so that the textures go before the device.
class GoldenPictureTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        window = OpenGoldenWindow();
        ASSERT_NE(window, nullptr) << "no headless software renderer";
        windowDevice.emplace(g_renderDevice, &window->Device());
    }

    std::unique_ptr<GameWindow> window;
    std::optional<ScopedGlobal<RenderDevice>> windowDevice;
};
