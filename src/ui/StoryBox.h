#pragma once
// The story box (box 14): a titled passage from "text\abstract.txt", one paragraph a line, on the
// smallest of three panels that holds it.
#include <cstdint>
#include <vector>

#include "render/GuiText.h"
#include "ui/Box.h"

// The story passages: rows of a key, a title and a paragraph; a passage is the run of rows with
// its key.
inline constexpr WStringView kStoryTextPath = u"text\\abstract.txt";

class StoryBox final : public Box {
public:
    struct Paragraph {
        FixedWString<1024> text;
        std::int16_t height = 0;  // wrapped to the text rectangle, in pixels
    };
    static constexpr int kParagraphGap = 10;
    static constexpr int kTitleFont = 4;
    static constexpr int kParagraphFont = 7;
    // The panels, smallest first: the first that holds the passage and its title is used; the
    // last takes any passage.
    struct Panel {
        WStringView picture;
        HitRect textRect;  // on the panel
        int maxHeight;
        int maxTitleWidth;
    };
    static constexpr Panel kPanels[] = {
        {u"interface\\menubox.png", {35, 100, 325, 240}, 140, 250},
        {u"interface\\cluebox.png", {35, 100, 462, 400}, 300, 390},
        {u"interface\\letterbox.png", {30, 94, 558, 500}, 0, 0},
    };

    void open(int number, WStringView key) override;
    void draw() override;

    // Reads the passage of key into title() and paragraphs().
    void ReadPassage(WStringView key);
    // The passage's height wrapped to rect, gaps included; each paragraph keeps its height.
    int MeasureParagraphs(GuiText& text, const TextRect& rect);

    const std::vector<Paragraph>& paragraphs() const { return paragraphs_; }
    WStringView title() const { return title_; }

private:
    // The panel and its text rectangle; the paragraphs measured for it. False when the passage
    // does not fit it.
    bool TryPanel(const Panel& panel, bool last);

    std::vector<Paragraph> paragraphs_;
    FixedWString<256> title_;
};
