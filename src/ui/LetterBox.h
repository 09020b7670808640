#pragma once
// The letter box (box 15): a document picture full size. The scroll shows its pieces as they are
// found; one letter carries a cipher sheet that follows the pointer and, laid onto its place,
// tells the story of the letter once. Any click or key closes it.
#include <array>
#include <memory>

#include "ui/Box.h"

class LetterBox final : public Box {
public:
    static constexpr float kCipherX = 460, kCipherY = 186;
    static constexpr int kCipherSnapDistance = 9;

    void open(int number, WStringView key) override;
    void update(float dt) override;
    void draw() override;
    void mouseDown(int x, int y) override;
    void keyChar(char16_t character) override;
    void releaseDevice() override;
    void restoreDevice() override;

    bool cipherPlaced() const { return cipherPlaced_; }

private:
    void ForEachOwnPicture(void (*visit)(Object2D&));

    std::unique_ptr<Object2D> document_;
    std::array<std::unique_ptr<Object2D>, 3> scrollParts_;
    std::unique_ptr<Object2D> cipher_;
    bool cipherPlaced_ = false;
};
