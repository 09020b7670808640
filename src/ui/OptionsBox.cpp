/*
 * Edits the two volumes and the full screen choice. A press on a slider sets dragging_, update
 * then keeps the knob under the pointer, and mouseUp turns the knob's position into a volume,
 * applies it and saves the settings. Until that release the global volume keeps its old value. The
 * full screen choice is held in fullscreenChoice_ and reaches the application only through
 * firstButton.
 */
#include "ui/OptionsBox.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/AppControl.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "ui/InterfaceSounds.h"

void OptionsBox::open(int number, WStringView) {
    BeginOpen(number);
    SetBackground(u"interface\\optionsbox.png", 0);
    knob_ = LoadBoxPicture(u"interface\\slider.jpg");
    check_ = LoadBoxPicture(u"interface\\check.jpg");
    SetButton(0, u"interface\\done.png", u"interface\\done_over.png");
    PlaceButton(0, 70, 0);
    fullscreenCheck_ = OnBackground({124, 219, 245, 247});
    musicSlider_ = OnBackground({79, 109, 287, 132});
    soundSlider_ = OnBackground({79, 181, 287, 204});
    fullscreenChoice_ = g_app.fullscreen ? 1 : 0;
    // Never 0: a knob as wide as its slider still has eleven (equal) positions.
    step_ = static_cast<std::int16_t>(
        std::max(1, (soundSlider_.right - soundSlider_.left - knob_->imageWidth) / kVolumeSteps));
}

void OptionsBox::SnapDragPosition() {
    const HitRect& slider = sliderRect(static_cast<Dragging>(dragging_));
    const float mouseX = g_app.mouseX;
    int position = slider.left;
    // The knob moves on once the pointer is more than half a step past it. With a step of 18 and
    // the pointer 30 right of the slider's left edge, it passes 9 and 27 but not 45, and stops at
    // 36, the third position.
    for (int i = 0; i < kVolumeSteps && static_cast<float>(position) + step_ / 2.0f < mouseX; ++i)
        position += step_;
    dragPosition_ = static_cast<std::int16_t>(position);
}

void OptionsBox::update(float dt) {
    Box::update(dt);
    if (dragging_ != kNotDragging) SnapDragPosition();
}

void OptionsBox::DrawKnob(const HitRect& slider, std::int32_t volume, Dragging which) {
    // The dragged knob follows dragPosition_, since its volume is not yet changed; the other is
    // placed from its stored volume.
    const int x = dragging_ == which ? dragPosition_ : slider.left + step_ * volume;
    knob_->DrawAt(static_cast<float>(x), static_cast<float>(slider.top), 0, DrawOpacity());
}

void OptionsBox::draw() {
    Box::draw();
    if (fullscreenChoice_)
        check_->DrawAt(static_cast<float>(fullscreenCheck_.left),
                       static_cast<float>(fullscreenCheck_.top), 0, DrawOpacity());
    DrawKnob(musicSlider_, g_app.musicVolume, kMusic);
    DrawKnob(soundSlider_, g_app.soundVolume, kSound);
}

void OptionsBox::mouseDown(int x, int y) {
    if (!Ready()) return;
    Box::mouseDown(x, y);
    if (fullscreenCheck_.Contains(x, y)) {
        fullscreenChoice_ = fullscreenChoice_ ? 0 : 1;
        playClickSound();
    }
    // A drag already under way keeps its slider until the button is released.
    if (dragging_ != kNotDragging) return;
    if (musicSlider_.Contains(x, y))
        dragging_ = kMusic;
    else if (soundSlider_.Contains(x, y))
        dragging_ = kSound;
    else
        return;
    playClickSound();
    // Snapping at once gives mouseUp a position from this drag even if no update comes in between.
    SnapDragPosition();
}

void OptionsBox::mouseUp(int, int) {
    if (dragging_ == kNotDragging) return;
    const HitRect& slider = sliderRect(static_cast<Dragging>(dragging_));
    // Reverses DrawKnob's placing: 36 pixels at a step of 18 is volume 2.
    const std::int32_t volume = std::clamp((dragPosition_ - slider.left) / step_, 0, kVolumeSteps);
    (dragging_ == kMusic ? g_app.musicVolume : g_app.soundVolume) = volume;
    if (g_soundManager) g_soundManager->ApplyVolumes();
    // Played after the volumes are applied, so the player hears the new setting.
    if (dragging_ == kSound) playInterfaceSound(u"sound\\soundtest.wav");
    SaveSettings();
    // Cleared last, because the lines above still need to know which slider was dragged.
    dragging_ = kNotDragging;
}

void OptionsBox::firstButton() {
    // Toggling is relative, so it is done only when the choice differs from the present mode.
    if ((fullscreenChoice_ != 0) != g_app.fullscreen) ToggleFullscreen();
    Box::firstButton();
}

void OptionsBox::releaseDevice() {
    Box::releaseDevice();
    knob_->ReleaseDeviceObjects();
    check_->ReleaseDeviceObjects();
}

void OptionsBox::restoreDevice() {
    Box::restoreDevice();
    knob_->RestoreDeviceObjects();
    check_->RestoreDeviceObjects();
}
