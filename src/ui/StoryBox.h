#pragma once
// The story box (box 14): a titled passage from "text\abstract.txt", one paragraph a line, on the
// smallest of three panels that holds it.
#include <cstdint>
#include <vector>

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

    void open(int number, WStringView key) override;
    void draw() override;

    const std::vector<Paragraph>& paragraphs() const { return paragraphs_; }
    WStringView title() const { return title_; }

private:
    // The panel and its text rectangle; the paragraphs measured for it. False when the passage
    // does not fit it.
    bool TryPanel(WStringView picture, const HitRect& relative, int maxHeight, int maxTitleWidth);
    void ReadPassage(WStringView key);

    std::vector<Paragraph> paragraphs_;
    FixedWString<256> title_;
};
