#pragma once
// The game's own mouse cursor: an arrow picture, and a highlight picture drawn over it that
// pulses with the blink phase (0.33 s rising, 0.33 s falling). The pictures are scene pictures
// made above this layer; the cursor only draws them. The blink phase also paces other blinking
// things (the map's "advance" highlight, the cryptogram's hint).
#include <cstdint>
#include <memory>

#include "platform/ViewSize.h"

// A picture the cursor draws, at view pixels, with an opacity of 0..255 (-1 keeps its own).
class CursorPicture {
public:
    virtual ~CursorPicture() = default;
    virtual void DrawAt(int x, int y, std::int16_t opacity) = 0;
    virtual void ReleaseDeviceObjects() = 0;
    virtual void RestoreDeviceObjects() = 0;
};

// Cursor kinds as the scene data numbers them; only Operate changes what is drawn.
enum CursorKind : std::int16_t {
    kCursorNormal = 0,
    kCursorHighlighted = 1,
    kCursorOperate = 11,
};

// What the current screen asks of the cursor.
enum CursorModeValue : std::int16_t {
    kCursorModeHidden = -1,  // the screen draws its own pointer
    kCursorModeNormal = 0,
    kCursorModeHighlight = 1,  // the pulsing highlight over the arrow
};

class GameCursor {
public:
    static constexpr float kBlinkSeconds = 0.33f;

    void SetPictures(std::unique_ptr<CursorPicture> arrow,
                     std::unique_ptr<CursorPicture> highlight);

    // The blink clock; flips the phase every 0.33 s.
    void UpdateBlink(float dt);
    // The arrow's position follows the mouse (view pixels).
    void MoveTo(float x, float y);

    // Draws the arrow, and the highlight when the screen asks for it or the kind is Operate.
    // Nothing is drawn without a current scene, while the pointer is outside a window's view
    // (the system arrow shows there), or when the screen draws its own pointer.
    void DrawCursor(std::int16_t kind, std::int16_t screenMode);
    // The highlight's opacity at this moment of the blink.
    int HighlightOpacity() const;

    bool BlinkPhase() const { return blinkPhase_; }
    float BlinkTimer() const { return blinkTimer_; }
    float X() const { return x_; }
    float Y() const { return y_; }

    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();

private:
    std::unique_ptr<CursorPicture> arrow_;
    std::unique_ptr<CursorPicture> highlight_;
    bool blinkPhase_ = false;
    float blinkTimer_ = kBlinkSeconds;
    float x_ = kViewCentreX, y_ = kViewCentreY;
};
