#pragma once
// The options (box 5): music and sound volume sliders of eleven steps, applied and saved as soon
// as a slider is released, and the full screen choice, applied by done (Enter) and dropped by
// Escape.
#include <cstdint>
#include <memory>

#include "ui/Box.h"

class OptionsBox final : public Box {
public:
    static constexpr int kVolumeSteps = 10;
    enum Dragging : std::int16_t { kNotDragging = 0, kMusic = 1, kSound = 2 };

    void open(int number, WStringView key) override;
    void update(float dt) override;
    void draw() override;
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y) override;
    void firstButton() override;
    void releaseDevice() override;
    void restoreDevice() override;

    const HitRect& sliderRect(Dragging slider) const {
        return slider == kMusic ? musicSlider_ : soundSlider_;
    }
    const HitRect& fullscreenRect() const { return fullscreenCheck_; }
    bool fullscreenChoice() const { return fullscreenChoice_ != 0; }
    std::int16_t dragging() const { return dragging_; }

private:
    // The knob snaps to the nearest of the eleven positions left of the pointer.
    void SnapDragPosition();
    void DrawKnob(const HitRect& slider, std::int32_t volume, Dragging which);

    std::unique_ptr<Object2D> knob_;
    std::unique_ptr<Object2D> check_;
    HitRect fullscreenCheck_;
    HitRect musicSlider_;
    HitRect soundSlider_;
    std::int16_t fullscreenChoice_ = 0;
    std::int16_t step_ = 1;
    std::int16_t dragging_ = kNotDragging;
    std::int16_t dragPosition_ = 0;
};
