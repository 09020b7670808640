#pragma once
// The glyph atlases of the game's fonts share pages: textures as wide as an atlas row and only as
// tall as the rows they hold (a power of two, so that texture coordinates stay exact), each
// font's rows kept together on one page. The rows below the last font's are free for a font made
// later. A page goes with the last font drawn from it.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/RenderDevice.h"

class Font;

class GlyphPage {
public:
    // The texture is kNoTexture when the device refused it.
    GlyphPage(RenderDevice& device, int width, int height);
    ~GlyphPage();
    GlyphPage(const GlyphPage&) = delete;
    GlyphPage& operator=(const GlyphPage&) = delete;

    RenderDevice& device() const { return device_; }
    TextureId texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The rows from the top that hold glyphs; the ones below are free.
    int usedRows() const { return usedRows_; }
    void TakeRowsUpTo(int bottom) { usedRows_ = bottom > usedRows_ ? bottom : usedRows_; }

private:
    RenderDevice& device_;
    TextureId texture_;
    int width_, height_;
    int usedRows_ = 0;
};

// The height of a page that holds `rows` rows: the smallest power of two that is not less.
int GlyphPageHeight(int rows);

struct GlyphPagePlan {
    struct Place {
        int page = 0;
        int top = 0;  // the first row of the block on its page
    };
    std::vector<Place> places;     // one per block, in the order given
    std::vector<int> pageHeights;  // powers of two, at most the side (or the side itself)
};

// Blocks of rows (each at most `side` rows) go, tallest first, onto the first page with room;
// a page is `side` rows at most and as tall as the smallest power of two that holds its blocks.
GlyphPagePlan PlanGlyphPages(const std::vector<int>& blockRows, int side);

// Puts the waiting glyphs of the fonts on shared pages (fonts without waiting glyphs are left
// alone). A font whose page or upload fails keeps waiting and has no atlas.
void ShareGlyphPages(RenderDevice& device, std::span<Font* const> fonts);

// The bytes of every glyph page in existence, as 32-bit pixels: what the fonts' atlases hold on
// the graphics device.
std::size_t GlyphPageBytes();
