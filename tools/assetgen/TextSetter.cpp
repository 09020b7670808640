/*
 * Draws one line of text in two stages. The first walks the UTF-16 units, renders each glyph and
 * moves a pen along, so that the width of the line is known; the second turns the anchor into a
 * whole pixel and blends the kept glyphs. Each error returns before the canvas is touched.
 */
#include "TextSetter.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "platform/FontFace.h"
#include "platform/Text.h"

namespace {

// The DejaVu folder of the build machine; KELDMOOR_FONT_DIR overrides it.
std::string FontFolder() {
    const char* folder = std::getenv("KELDMOOR_FONT_DIR");
    // A variable that is set but empty counts as not set.
    return folder && *folder ? folder : "/usr/share/fonts/truetype/dejavu";
}

// The cache owns the face and keeps it until the program ends, so the caller must not delete it. A
// file that could not be read or opened is kept as null, and asking for it again fails without
// going back to the disk.
FontFace* LoadFace(const std::string& file) {
    static std::map<std::string, std::unique_ptr<FontFace>> faces;
    auto found = faces.find(file);
    if (found != faces.end()) return found->second.get();
    std::ifstream in(FontFolder() + "/" + file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto face = bytes.empty() ? nullptr : FontFace::Open(std::move(bytes));
    return (faces[file] = std::move(face)).get();
}

struct PlacedGlyph {
    GlyphImage image;
    // Counted from the start of the line, before the alignment shift.
    int penX = 0;
};

}  // namespace

std::string SetText(Canvas& canvas, const std::string& utf8, const std::string& fontFile,
                    float size, float x, float y, const std::string& align, Rgba color,
                    Rgba outline, float outlineWidth) {
    FontFace* face = LoadFace(fontFile);
    if (!face) return "cannot open the font " + FontFolder() + "/" + fontFile;
    if (!face->SetPixelSize(size)) return "the font size is not usable";
    const WString text = Utf8ToUtf16(utf8);
    std::vector<PlacedGlyph> glyphs;
    int pen = 0;
    char32_t previous = 0;
    for (char16_t unit : text) {
        PlacedGlyph glyph;
        // Kerning belongs to a pair, so it moves the pen before this glyph's place is noted; the
        // first glyph has no partner.
        if (previous) pen += face->Kerning(previous, unit);
        if (!face->RenderGlyph(unit, {}, glyph.image)) return "the font cannot draw the text";
        glyph.penX = pen;
        pen += glyph.image.advance;
        previous = unit;
        glyphs.push_back(std::move(glyph));
    }
    // `pen` is now the full advance: with x = 100 and pen = 60 the line starts at 70 for "center",
    // 40 for "right" and 100 for any other value.
    const float startX = align == "center" ? x - pen / 2.0f : align == "right" ? x - pen : x;
    const int originX = int(std::lround(startX)), originY = int(std::lround(y));
    // The outline is the coverage spread over a disc of the outline width, drawn first.
    const int reach = int(std::ceil(outlineWidth));
    // All outlines are drawn before any fill, so that the outline of one letter cannot cover its
    // neighbour. A transparent outline or one without width starts at pass 1.
    for (int pass = outline.a > 0 && reach > 0 ? 0 : 1; pass < 2; ++pass) {
        for (const PlacedGlyph& g : glyphs) {
            const GlyphImage& image = g.image;
            // The outline reaches past the glyph image on each side; the fill pass skips this
            // margin.
            for (int row = -reach; row < image.height + reach; ++row) {
                for (int col = -reach; col < image.width + reach; ++col) {
                    float coverage = 0;
                    if (pass == 1) {
                        if (row < 0 || col < 0 || row >= image.height || col >= image.width)
                            continue;
                        coverage = image.coverage[std::size_t(row) * image.width + col] / 255.0f;
                    } else {
                        for (int dy = -reach; dy <= reach; ++dy)
                            for (int dx = -reach; dx <= reach; ++dx) {
                                const int r = row + dy, c = col + dx;
                                if (r < 0 || c < 0 || r >= image.height || c >= image.width)
                                    continue;
                                // A width of 1.5 gives a reach of 2: the offset (1, 1) has 2 <=
                                // 2.25 and counts, (2, 0) has 4 and does not.
                                if (dx * dx + dy * dy > outlineWidth * outlineWidth) continue;
                                // The maximum, not the sum, keeps overlapping pixels from
                                // exceeding full coverage.
                                coverage = std::max(
                                    coverage,
                                    image.coverage[std::size_t(r) * image.width + c] / 255.0f);
                            }
                    }
                    if (coverage <= 0) continue;
                    canvas.Blend(originX + g.penX + image.left + col, originY - image.top + row,
                                 pass == 0 ? outline : color, coverage);
                }
            }
        }
    }
    return {};
}
