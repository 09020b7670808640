/*
 * Packs the glyph rows of several fonts onto as few textures as a first-fit search finds, and
 * counts the bytes those textures take. ShareGlyphPages gathers the fonts that wait,
 * PlanGlyphPages works out positions from row counts alone, and only then are the pages created
 * and handed to the fonts. The byte count follows the lifetime of each GlyphPage.
 */
#include "render/GlyphPages.h"

#include <algorithm>
#include <numeric>

#include "render/Font.h"
#include "render/GlyphAtlas.h"

namespace {

std::size_t g_pageBytes = 0;  // of the pages whose texture the device made

std::size_t PageBytes(int width, int height) {
    return std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t);
}

int PageHeightFor(int rows, int side) {
    // The cap matters when the side is not a power of two: 1100 rows would ask for 2048, but a
    // side of 1500 limits the page to 1500.
    return std::min(GlyphPageHeight(rows), side);
}

}  // namespace

int GlyphPageHeight(int rows) {
    int height = 1;
    while (height < rows) height *= 2;
    return height;
}

GlyphPage::GlyphPage(RenderDevice& device, int width, int height)
    : device_(device),
      texture_(device.CreateTexture(width, height, nullptr)),
      width_(width),
      height_(height) {
    // Only a texture that was made is counted, and the destructor subtracts under the same
    // condition, so the total stays balanced.
    if (texture_ != kNoTexture) g_pageBytes += PageBytes(width_, height_);
}

GlyphPage::~GlyphPage() {
    if (texture_ == kNoTexture) return;
    device_.DestroyTexture(texture_);
    g_pageBytes -= PageBytes(width_, height_);
}

std::size_t GlyphPageBytes() {
    return g_pageBytes;
}

GlyphPagePlan PlanGlyphPages(const std::vector<int>& blockRows, int side) {
    GlyphPagePlan plan;
    plan.places.resize(blockRows.size());
    std::vector<std::size_t> order(blockRows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices rather than the rows lets each place be written back at its block's original
    // position.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return blockRows[a] > blockRows[b]; });
    std::vector<int> used;  // rows taken on each page
    for (std::size_t block : order) {
        const int rows = blockRows[block];
        // With a side of 1024, blocks of 300, 700 and 400 are taken as 700, 400, 300. The 400 does
        // not fit under the 700 and opens page 1, while the 300 goes to page 0 at row 700; the
        // pages become 1024 and 512 high.
        std::size_t page = 0;
        while (page < used.size() && used[page] + rows > side) ++page;
        if (page == used.size()) used.push_back(0);
        plan.places[block] = {static_cast<int>(page), used[page]};
        used[page] += rows;
    }
    for (int rows : used) plan.pageHeights.push_back(PageHeightFor(rows, side));
    return plan;
}

void ShareGlyphPages(RenderDevice& device, std::span<Font* const> fonts) {
    std::vector<Font*> waiting;
    std::vector<int> rows;
    for (Font* font : fonts) {
        if (!font || font->WaitingRows() == 0) continue;
        // Both lists grow together, so place i of the plan belongs to waiting font i.
        waiting.push_back(font);
        rows.push_back(font->WaitingRows());
    }
    if (waiting.empty()) return;
    const int side = AtlasSideFor(device.MaxTextureWidth());
    const GlyphPagePlan plan = PlanGlyphPages(rows, side);
    std::vector<std::shared_ptr<GlyphPage>> pages;
    for (int height : plan.pageHeights)
        pages.push_back(std::make_shared<GlyphPage>(device, side, height));
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const GlyphPagePlan::Place& place = plan.places[i];
        waiting[i]->PlaceAtlas(pages[place.page], place.top);
    }
}
