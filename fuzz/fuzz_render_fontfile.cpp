// A font file of the game's font folder on arbitrary bytes: opened as a face, sized, and
// rasterised into a glyph atlas as the game does at start-up.
#include <vector>

#include "render/FontFaces.h"
#include "render/GlyphAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FontFaces faces;
    if (!faces.Add(std::vector<std::uint8_t>(data, data + size))) return 0;
    const FaceChoice choice = faces.Match(u"", size % 2 == 0, size % 3 == 0);
    if (!choice.face || !choice.face->SetPixelSize(static_cast<float>(8 + size % 13))) return 0;
    GlyphAtlas atlas;
    BuildGlyphAtlas(*choice.face, choice.synthesis, 256, atlas);
    return 0;
}
