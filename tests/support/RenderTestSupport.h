#pragma once
// Shared fixtures of the render tests: the DejaVu fonts that the system's fonts-dejavu-core
// package installs, font tables written as lines, and a small helper over recorded draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/RecordingRenderDevice.h"
#include "platform/Text.h"
#include "render/FontFaces.h"
#include "render/GuiText.h"

inline std::filesystem::path DejaVuFile(const char* name) {
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// DejaVu Sans and DejaVu Sans Bold, in that order.
inline FontFaces DejaVuFaces() {
    FontFaces faces;
    EXPECT_TRUE(faces.Add(ReadBytes(DejaVuFile("DejaVuSans.ttf"))));
    EXPECT_TRUE(faces.Add(ReadBytes(DejaVuFile("DejaVuSans-Bold.ttf"))));
    return faces;
}

// Lines of a table from UTF-8 texts, tabs written as \t.
inline std::vector<WString> TableLines(std::initializer_list<const char*> lines) {
    std::vector<WString> out;
    for (const char* line : lines) out.push_back(Utf8ToUtf16(line));
    return out;
}

// One recorded glyph quad: its rectangle and what it was drawn with.
struct Quad {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
    Color color;
};

// The quads of one DrawTriangles call (six vertices each, as the font emits them).
inline std::vector<Quad> QuadsOf(const RecordedCall& call) {
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 6 <= call.vertices.size(); i += 6) {
        const Vertex& tl = call.vertices[i];
        const Vertex& br = call.vertices[i + 4];
        quads.push_back({tl.x, tl.y, br.x, br.y, tl.u, tl.v, br.u, br.v, tl.color});
    }
    return quads;
}

inline std::vector<Quad> AllQuads(const RecordingRenderDevice& device) {
    std::vector<Quad> quads;
    for (const RecordedCall* call : device.CallsOf(RecordedCallKind::DrawTriangles)) {
        const std::vector<Quad> more = QuadsOf(*call);
        quads.insert(quads.end(), more.begin(), more.end());
    }
    return quads;
}
