/*
 * Rasterises a font face into one coverage picture with per-slot tables, and can rewrite that
 * picture to match how a device samples texels. BuildGlyphAtlas moves a pen across and down the
 * picture, and each slot's ink and texture rectangle come from the same pen position.
 * ResampleGlyphCells recovers the cells from those rectangles, so it needs an atlas that has been
 * built and whose coverage still holds its used rows. AtlasTexels then turns coverage into pixels
 * to upload.
 */
#include "render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/Trace.h"

namespace {

constexpr int kPreferredAtlasSide = 1024;
// Real glyphs reach a little beyond their line (stacked accents, combining signs); the cell clips
// them. Anything taller than this many lines is damage and is never rasterised.
constexpr int kMaxGlyphLines = 2;

// Copies a glyph's coverage with its ink's left column at x and the cell's top at cellTop,
// clipped to the cell's rows and to the atlas.
void Blit(const GlyphImage& glyph, int x, int cellTop, int ascender, int cellHeight,
          GlyphAtlas& atlas) {
    // The baseline lies ascender rows below the cell's top, and glyph.top counts upwards from it.
    // With an ascender of 20 and a glyph.top of 15 the ink starts 5 rows into the cell; a
    // glyph.top of 22 starts 2 rows above it, and those rows are cut off below.
    const int glyphTop = cellTop + ascender - glyph.top;
    const int firstRow = std::max({glyphTop, cellTop, 0});
    const int endRow = std::min({glyphTop + glyph.height, cellTop + cellHeight, atlas.height});
    const int firstColumn = std::max(x, 0);
    const int endColumn = std::min(x + glyph.width, atlas.width);
    for (int row = firstRow; row < endRow; ++row) {
        const std::uint8_t* source =
            glyph.coverage.data() + static_cast<std::size_t>(row - glyphTop) * glyph.width;
        std::uint8_t* target = atlas.coverage.data() + static_cast<std::size_t>(row) * atlas.width;
        for (int column = firstColumn; column < endColumn; ++column) {
            // Taking the larger value means a blit never weakens coverage that is already there.
            target[column] = std::max(target[column], source[column - x]);
        }
    }
}

// The cell rows the glyph's ink covers once clipped to the cell.
GlyphInk InkRows(const GlyphImage& glyph, int ascender, int cellHeight) {
    if (glyph.width <= 0 || glyph.height <= 0) return {};
    // With an ascender of 20, a cell of 25 rows and a glyph of top 22 and height 30, the raw rows
    // -2 to 28 become 0 to 25. Using top as the lower bound keeps bottom from ever lying above it.
    const int top = std::clamp(ascender - glyph.top, 0, cellHeight);
    const int bottom = std::clamp(ascender - glyph.top + glyph.height, top, cellHeight);
    return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom)};
}

}  // namespace

int AtlasSideFor(int maxTextureSize) {
    if (maxTextureSize <= 0) return kPreferredAtlasSide;
    return std::min(kPreferredAtlasSide, maxTextureSize);
}

bool BuildGlyphAtlas(const FontFace& face, const GlyphSynthesis& synthesis, int side,
                     GlyphAtlas& atlas) {
    atlas.width = side;
    atlas.height = side;
    // Clearing the tables lets the caller reuse an atlas, and leaves the slots below the first
    // glyph slot with zero entries.
    atlas.spacing.fill({});
    atlas.texCoords.fill({});
    atlas.ink.fill({});
    // The picture starts at full size because the number of rows needed is known only after the
    // last glyph is placed.
    atlas.coverage.assign(static_cast<std::size_t>(side) * side, 0);

    const int ascender = face.Ascender();
    const int cellHeight = ascender + face.Descender();
    // A damaged face can claim a line no atlas row could hold.
    if (cellHeight < 1 || cellHeight > side) return false;
    const float w = static_cast<float>(side);
    const float h = static_cast<float>(side);
    // Limiting the width to one side means a glyph within the limit always fits on a fresh row.
    const GlyphLimit limit{side, kMaxGlyphLines * cellHeight};
    int x = 0, y = 0;
    int refused = 0;
    GlyphImage glyph;
    for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
        const GlyphOutcome outcome =
            face.RenderGlyphWithin(CharacterOfSlot(slot), synthesis, limit, glyph);
        if (outcome == GlyphOutcome::Failed) return false;
        refused += outcome == GlyphOutcome::TooLarge;
        GlyphSpacing& spacing = atlas.spacing[slot];
        spacing.a = glyph.left;
        spacing.b = glyph.width;
        // The three parts add up to the advance: advance 10, left 1 and width 7 leave 2. The
        // result is negative when the ink reaches past the advance.
        spacing.c = glyph.advance - glyph.left - glyph.width;
        // The gap column is not counted here, so a glyph may end exactly at the right edge: at x
        // 1020 of 1024 a width of 4 stays and a width of 5 wraps.
        if (x + spacing.b > side) {
            x = 0;
            y += cellHeight + 1;
        }
        Blit(glyph, x, y, ascender, cellHeight, atlas);
        atlas.ink[slot] = InkRows(glyph, ascender, cellHeight);
        // Both axes are divided by the full side, not by the used height, so the rectangles stay
        // correct after the unused rows are cut off; code that turns them back into rows must
        // multiply by the side.
        atlas.texCoords[slot] = {static_cast<float>(x) / w, static_cast<float>(y) / h,
                                 static_cast<float>(x + spacing.b) / w,
                                 static_cast<float>(y + cellHeight) / h};
        x += spacing.b + 1;
    }
    if (refused > 0) {
        Trace(u"font %s: %d glyphs larger than their cell are drawn as missing",
              Utf8ToUtf16(face.FamilyName()), refused);
    }
    // The cap keeps the resize below a pure shrink even when the last row of cells reaches past
    // the bottom.
    atlas.usedHeight = std::min(y + cellHeight, side);
    // Rows are stored top first at an unchanged width, so cutting the tail drops the empty rows
    // without moving any glyph.
    atlas.coverage.resize(static_cast<std::size_t>(side) * atlas.usedHeight);
    atlas.coverage.shrink_to_fit();
    return true;
}

namespace {

// The texel each pixel of a side of `span` pixels shows; false when every pixel shows its own.
bool TexelMap(const RenderDevice& device, int span, std::vector<int>& map) {
    map.resize(static_cast<std::size_t>(span));
    bool resampled = false;
    for (int pixel = 0; pixel < span; ++pixel) {
        // The map's entries index a copy of the cell, so an answer outside the span is pulled back
        // to its edge.
        map[pixel] = std::clamp(device.QuadTexel(span, pixel), 0, span - 1);
        resampled |= map[pixel] != pixel;
    }
    return resampled;
}

}  // namespace

void ResampleGlyphCells(GlyphAtlas& atlas, const RenderDevice& device) {
    const float side = static_cast<float>(atlas.width);
    std::vector<int> columns, rows;
    std::vector<std::uint8_t> cell;
    for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
        const GlyphTexRect& t = atlas.texCoords[slot];
        // Rounding undoes the division by the side and gives back the whole texel that the pen
        // stood on.
        const int left = static_cast<int>(std::lround(t.left * side));
        const int top = static_cast<int>(std::lround(t.top * side));
        const int width = static_cast<int>(std::lround(t.right * side)) - left;
        const int height =
            std::min(static_cast<int>(std::lround(t.bottom * side)), atlas.usedHeight) - top;
        // Skips slots without ink, and cells that start below the rows the coverage still holds.
        if (width <= 0 || height <= 0) continue;
        const bool across = TexelMap(device, width, columns);
        const bool down = TexelMap(device, height, rows);
        if (!across && !down) continue;
        cell.resize(static_cast<std::size_t>(width) * height);
        auto at = [&](int column, int row) -> std::uint8_t& {
            return atlas
                .coverage[static_cast<std::size_t>(top + row) * atlas.width + left + column];
        };
        // The cell is copied first because its texels feed one another. With the column map 0, 0,
        // 1, pixel 2 needs the old texel 1, which pixel 1 has already overwritten by then.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                cell[static_cast<std::size_t>(row) * width + column] = at(column, row);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                at(column, row) =
                    cell[static_cast<std::size_t>(rows[row]) * width + columns[column]];
    }
}

std::vector<std::uint32_t> AtlasTexels(const std::vector<std::uint8_t>& coverage,
                                       std::uint32_t rgb) {
    std::vector<std::uint32_t> texels(coverage.size());
    // The colour's top byte must be zero, since it is combined with the alpha: coverage 0x80 in
    // white gives 0x80FFFFFF, while coverage 0 gives 0 whatever the colour.
    std::transform(coverage.begin(), coverage.end(), texels.begin(),
                   [rgb](std::uint8_t v) { return v ? (std::uint32_t(v) << 24) | rgb : 0u; });
    return texels;
}
