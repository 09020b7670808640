#include "render/GuiText.h"

#include <algorithm>

#include "files/InterfaceTexts.h"
#include "platform/Trace.h"
#include "render/GlyphPages.h"
#include "render/GlyphSlots.h"

namespace {

constexpr float kTightLineFactor = 0.7f;
// Rows between one tight line's ink and the next one's: glyph quads sit half a pixel up, so the
// drawn ink can reach one row past the atlas's, and one row stays clear after that.
constexpr int kTightLineGap = 2;

// Right wins over centre when both flags are set. In a rectangle from 100 to 300, a text 80 wide
// starts at 220 for right and at 160 for centre; a text wider than the rectangle starts left of it
// in both cases.
int HorizontalStart(const TextRect& rect, int width, std::uint32_t flags) {
    if (flags & kTextRight) return rect.right - width;
    if (flags & kTextCentreX) return rect.left + (rect.Width() - width) / 2;
    return rect.left;
}

int VerticalStart(const TextRect& rect, int height, std::uint32_t flags) {
    if (flags & kTextBottom) return rect.bottom - height;
    if (flags & kTextCentreY) return rect.top + (rect.Height() - height) / 2;
    return rect.top;
}

// The colour with its alpha capped, unless alpha is 255 (the colour's own alpha).
std::uint32_t WithAlpha(std::uint32_t argb, int alpha) {
    if (alpha == 255) return argb;
    alpha = std::max(alpha, 0);
    const std::uint32_t own = argb >> 24;
    // The cap can only lower the alpha: a colour with alpha 128 stays as it is for 200 and drops
    // to 64 for 64.
    if (own <= static_cast<std::uint32_t>(alpha)) return argb;
    return (argb & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

}  // namespace

void GuiText::LoadFonts(RenderDevice& device, FontFaces faces, const FontTable& table) {
    fonts_ = {};
    made_ = {};
    colours_ = {};
    released_ = false;
    device_ = &device;
    faces_ = std::move(faces);
    std::copy(table.colours.begin(), table.colours.end(), colours_.begin());
    for (std::size_t slot = 0; slot < table.fonts.size(); ++slot) {
        const FontRow& row = table.fonts[slot];
        fonts_[slot] = std::make_unique<Font>(row.faceName, row.size, row.flags);
    }
}

void GuiText::MakeFont(std::size_t slot) const {
    made_[slot] = true;
    Font& font = *fonts_[slot];
    AtlasResult result = font.RasteriseGlyphs(*device_, faces_);
    if (result == AtlasResult::Ok) {
        PlaceOnPages(font);
        if (!font.RestoreDeviceObjects()) result = AtlasResult::NoTexture;
    }
    if (result != AtlasResult::Ok) {
        Trace(u"font %d (%s %d) has no atlas: %d", int(slot), font.FaceName(), font.Size(),
              static_cast<int>(result));
        fonts_[slot].reset();
    }
}

// The free rows below other fonts' glyphs first (pages are powers of two tall, so most keep some);
// a font that fits on none gets a page of its own from RestoreDeviceObjects.
void GuiText::PlaceOnPages(Font& font) const {
    for (const auto& other : fonts_) {
        if (!other || other.get() == &font || !other->Page()) continue;
        const std::shared_ptr<GlyphPage> page = other->Page();
        if (page->height() - page->usedRows() < font.WaitingRows()) continue;
        if (font.PlaceAtlas(page, page->usedRows())) return;
    }
}

// Every font's waiting glyphs onto pages shared by all the fonts.
void GuiText::ShareAtlases() {
    if (!device_) return;
    std::array<Font*, kFontSlotCount> fonts{};
    // Empty slots are passed on as null, which ShareGlyphPages skips.
    for (std::size_t i = 0; i < fonts_.size(); ++i) fonts[i] = fonts_[i].get();
    ShareGlyphPages(*device_, fonts);
}

void GuiText::LoadGameFonts(RenderDevice& device) {
    LoadFonts(device, ReadGameFontFaces(), ReadFontTable());
}

Font* GuiText::FontAt(int index) const {
    if (index < 0 || index >= kFontSlotCount) return nullptr;
    if (fonts_[index] && !made_[index] && !released_) MakeFont(static_cast<std::size_t>(index));
    return fonts_[index].get();
}

std::uint32_t GuiText::Colour(int index) const {
    if (index < 0 || index >= kTextColourCount) return 0;
    return colours_[index];
}

void GuiText::DrawTextAt(int font, float x, float y, int colour, WStringView text, int alpha) {
    NoteMissingKey(text);
    DrawTextFiltered(font, x, y, colour, text, alpha, nullptr);
}

void GuiText::NoteMissingKey(WStringView text) {
    // Authors and the tests read this in the trace: a text table lacks a key the game shows.
    if (missingKeyShown_ || text.find(kInterfaceTextNotFound) == WStringView::npos) return;
    missingKeyShown_ = true;
    Trace(u"shown without its key: %s", text);
}

void GuiText::DrawTextFiltered(int font, float x, float y, int colour, WStringView text, int alpha,
                               Font::GlyphFilter only) {
    Font* f = FontAt(font);
    if (!f || colour < 0 || colour >= kTextColourCount) return;
    const std::uint32_t textColour = WithAlpha(colours_[colour], alpha);
    const std::uint32_t shadowColour = WithAlpha(colours_[kShadowColour], alpha);
    // The copies are drawn before the text so that it lies on top of them. Any alpha other than
    // 255 draws the text alone, and a font with both flags gets the shadow and no outline.
    if (alpha == 255 && (f->Flags() & kFontShadow)) {
        f->DrawText(x + 1, y, shadowColour, text, only);
        f->DrawText(x, y + 1, shadowColour, text, only);
        f->DrawText(x + 1, y + 1, shadowColour, text, only);
    } else if (alpha == 255 && (f->Flags() & kFontOutline)) {
        f->DrawText(x - 1, y - 1, shadowColour, text, only);
        f->DrawText(x - 1, y + 1, shadowColour, text, only);
        f->DrawText(x + 1, y - 1, shadowColour, text, only);
        f->DrawText(x + 1, y + 1, shadowColour, text, only);
    }
    f->DrawText(x, y, textColour, text, only);
}

void GuiText::DrawLine(int font, int x, int y, int colour, WStringView line, int alpha,
                       std::uint32_t flags) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    DrawTextAt(font, fx, fy, colour, line, alpha);
    // The symbols a second time, each over its own first drawing.
    if (flags & kTextSymbols)
        DrawTextFiltered(font, fx, fy, colour, line, alpha, IsSymbolCharacter);
}

// Fills each line with as many words as fit and passes it to sink with its width, in order. Runs
// of spaces shrink to one, spaces at either end vanish, and a text of nothing but spaces makes no
// call. With maxWidth 100, a space of 5 and words of 40, 50 and 30, the first line is 40 + 5 + 50
// = 95 wide; adding the third word would make 130, so it starts a second line.
template <class Sink>
void GuiText::WrapWords(const Font& font, WStringView text, int maxWidth, Sink&& sink) {
    const int spaceWidth = font.MeasureText(u" ").width;
    // Kept between calls, so that its capacity is reused; the sinks never wrap again.
    static thread_local WString line;
    line.clear();
    int lineWidth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == u' ') ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != u' ') ++at;
        if (at == start) break;
        const WStringView word = text.substr(start, at - start);
        const int wordWidth = font.MeasureText(word).width;
        // A word wider than the rectangle still starts a line of its own and overflows it.
        if (line.empty()) {
            line.assign(word);
            lineWidth = wordWidth;
        } else if (lineWidth + spaceWidth + wordWidth > maxWidth) {
            // The sink sees the shared buffer, which is overwritten right after the call, so it
            // must not keep the text.
            sink(line, lineWidth);
            line.assign(word);
            lineWidth = wordWidth;
        } else {
            line.push_back(u' ');
            line.append(word);
            lineWidth += spaceWidth + wordWidth;
        }
    }
    // The loop hands out a line only when the next word does not fit, so the last one is still
    // waiting here.
    if (!line.empty()) sink(line, lineWidth);
}

int GuiText::DrawTextInRect(int font, const TextRect& rect, int colour, WStringView text, int alpha,
                            std::uint32_t flags) {
    NoteMissingKey(text);
    const Font* f = FontAt(font);
    if (!f) return 0;
    const TextExtent whole = f->MeasureText(text);
    if (whole.width <= rect.Width()) {
        DrawLine(font, HorizontalStart(rect, whole.width, flags),
                 VerticalStart(rect, whole.height, flags), colour, text, alpha, flags);
        return 1;
    }
    const Block block = LayOut(*f, rect, text, flags);
    const float step = block.step;
    int y = VerticalStart(rect, block.measured.height, flags);
    int lines = 0;
    WrapWords(*f, text, rect.Width(), [&](WStringView line, int width) {
        if (lines > 0) y = static_cast<int>(static_cast<float>(y) + step);
        DrawLine(font, HorizontalStart(rect, width, flags), y, colour, line, alpha, flags);
        ++lines;
    });
    return lines;
}

TextExtent GuiText::MeasureTextIn(int font, WStringView text) const {
    const Font* f = FontAt(font);
    return f ? f->MeasureText(text) : TextExtent();
}

GuiText::Block GuiText::LayOut(const Font& font, const TextRect& rect, WStringView text,
                               std::uint32_t flags) {
    const float lineHeight = font.LineHeight();
    Block block;
    block.step = lineHeight;
    WrappedText& result = block.measured;
    const TextExtent whole = font.MeasureText(text);
    if (whole.width <= rect.Width()) {
        result.width = whole.width;
    } else {
        // Tight lines stand 0.7 line heights apart, but never so close that the ink of one line
        // touches the ink of the line below it (tall letters under descenders, or under a line
        // of tall letters in faces whose line is little more than their letters).
        const bool tight = (flags & kTextTight) != 0;
        if (tight) block.step = lineHeight * kTightLineFactor;
        int lines = 0;
        GlyphInk above{};
        WrapWords(font, text, rect.Width(), [&](WStringView line, int width) {
            ++lines;
            result.width = std::max(result.width, width);
            if (!tight) return;
            const GlyphInk ink = font.InkOf(line);
            // One step serves the whole block, so the closest pair of lines decides it. With a
            // line height of 20 the tight step is 14; if the upper ink ends at 17 and the lower
            // begins at row 3, the step grows to 17 + 2 - 3 = 16. A line without ink sets no limit
            // for either neighbour.
            if (lines > 1 && above.top < above.bottom && ink.top < ink.bottom)
                block.step = std::max(block.step,
                                      static_cast<float>(above.bottom + kTightLineGap - ink.top));
            above = ink;
        });
        // Text made of spaces alone wraps to no line but still counts as one, which keeps the
        // height below from falling under a line.
        result.lines = std::max(lines, 1);
    }
    // The first line takes a full line height and each further one a step: 20 with a step of 14
    // makes 48 for three lines.
    result.height =
        static_cast<int>(lineHeight + block.step * static_cast<float>(result.lines - 1));
    return block;
}

WrappedText GuiText::MeasureWrapped(int font, const TextRect& rect, WStringView text,
                                    std::uint32_t flags) const {
    const Font* f = FontAt(font);
    if (!f) return {1, 0, 0};
    return LayOut(*f, rect, text, flags).measured;
}

void GuiText::ReleaseDeviceObjects() {
    released_ = true;
    for (auto& font : fonts_) {
        if (font) font->ReleaseDeviceObjects();
    }
}

void GuiText::RestoreDeviceObjects() {
    released_ = false;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] && made_[i]) fonts_[i]->RasteriseGlyphsAgain();
    }
    ShareAtlases();
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] && made_[i]) fonts_[i]->RestoreDeviceObjects();
    }
}
