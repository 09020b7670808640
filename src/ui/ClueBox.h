#pragma once
// The clue box (box 8): an item the player has just obtained, with its picture, its name and a
// line of description from "text\items.txt".
#include <memory>

#include "render/GuiText.h"
#include "ui/Box.h"

class ClueBox final : public Box {
public:
    static constexpr int kTitleFont = 4;
    static constexpr int kDescriptionFont = 7;
    static constexpr std::uint32_t kDescriptionFlags = kTextCentreX | kTextCentreY;
    static constexpr HitRect kDescriptionRect{35, 336, 462, 400};  // on the panel

    void open(int number, WStringView key) override;
    void draw() override;
    void releaseDevice() override;
    void restoreDevice() override;

    WStringView title() const { return title_; }
    WStringView description() const { return description_; }

private:
    FixedWString<1024> description_;
    FixedWString<256> title_;
    std::unique_ptr<Object2D> itemPicture_;
};
