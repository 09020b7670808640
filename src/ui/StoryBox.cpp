/*
 * Reads a titled passage from a text file and shows it on a panel that fits. open() reads the
 * passage, then tries the panels in order until one is accepted; each try sets the background and
 * the text rectangle. draw() relies on what open() leaves behind: the title, the rectangle and the
 * paragraph heights, so open() has to run first.
 */
#include "ui/StoryBox.h"

#include <iterator>

#include "files/TextFile.h"
#include "files/TextTable.h"
#include "platform/NameMatch.h"
#include "render/GuiServices.h"
#include "ui/SidebarShift.h"

namespace {

TextRect AsText(const HitRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

void StoryBox::ReadPassage(WStringView key) {
    // The old passage is dropped first, so a missing file or key leaves the box without text.
    paragraphs_.clear();
    title_.clear();
    const auto file = OpenTextFile(kStoryTextPath);
    if (!file) return;
    // The lines of one passage follow each other: the first other line after them ends it.
    bool matched = false;
    while (const auto line = ReadTextLine(*file, kLongLineCapacity)) {
        const TableRow row = ParseTableRow(*line);
        if (!EqualsNoCase(row.key, key)) {
            if (matched) break;
            continue;
        }
        matched = true;
        // The title comes from the last matching row that has one. A row without a paragraph still
        // adds an empty one.
        if (row.values.size() > 0) title_ = row.values[0];
        paragraphs_.push_back(
            {row.values.size() > 1 ? FixedWString<1024>(row.values[1]) : FixedWString<1024>(), 0});
    }
}

int StoryBox::MeasureParagraphs(GuiText& text, const TextRect& rect) {
    int height = 0;
    for (Paragraph& paragraph : paragraphs_) {
        paragraph.height = static_cast<std::int16_t>(
            text.MeasureWrapped(kParagraphFont, rect, paragraph.text, 0).height);
        height += paragraph.height;
    }
    // Gaps lie between paragraphs: heights 30, 40 and 20 give 90 + 2 * 10 = 110. Without the test,
    // size() - 1 would wrap around for an empty passage, as size() is unsigned.
    if (!paragraphs_.empty()) height += kParagraphGap * static_cast<int>(paragraphs_.size() - 1);
    return height;
}

bool StoryBox::TryPanel(const Panel& panel, bool last) {
    SetBackground(panel.picture, kSidebarBoxShift);
    textRect = OnBackground(panel.textRect);
    // With nothing to measure with, the first panel tried is accepted.
    if (!g_guiServices) return true;
    const int height = MeasureParagraphs(g_guiServices->text, AsText(textRect));
    const int titleWidth = g_guiServices->text.MeasureTextIn(kTitleFont, title_).width;
    // The last panel is taken whatever its limits, which are 0. A title 260 wide rules out the
    // first panel (250) and passes the second (390), where the passage may be 300 high.
    return last || (height <= panel.maxHeight && titleWidth <= panel.maxTitleWidth);
}

void StoryBox::open(int number, WStringView key) {
    BeginOpen(number);
    ReadPassage(key);
    constexpr std::size_t kLast = std::size(kPanels) - 1;
    // The work is done in the condition, which calls TryPanel until it returns true; the body
    // stays empty.
    for (std::size_t i = 0; i <= kLast && !TryPanel(kPanels[i], i == kLast); ++i) {
    }
    SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png");
    PlaceButton(0, 70, 0);
}

void StoryBox::draw() {
    DrawPanel();
    if (!g_guiServices) return;
    const std::int16_t alpha = DrawOpacity();
    g_guiServices->text.DrawTextInRect(
        kTitleFont, {textRect.left, BackgroundY() + 25, textRect.right, BackgroundY() + 100}, 1,
        title_, alpha, kTextCentreX | kTextCentreY);
    TextRect rect = AsText(textRect);
    for (const Paragraph& paragraph : paragraphs_) {
        g_guiServices->text.DrawTextInRect(kParagraphFont, rect, 1, paragraph.text, alpha, 0);
        // The heights must have been measured for this rectangle's width, or the paragraphs would
        // overlap or drift apart.
        rect.top += paragraph.height + kParagraphGap;
    }
}
