#pragma once
// A modal panel drawn over the scene. Used as it is, a box is the button box: a panel picture, a
// text looked up by key and up to two buttons whose actions depend on the box number. The menus,
// the clue, story, letter and help boxes derive from it and override what they do differently.
// A box fades in over a quarter second, reacts only once fully shown and active, and closing it
// asks the box manager to fade it out and destroy it.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Text.h"
#include "render/GuiText.h"
#include "scene/Object2D.h"
#include "scene/SceneObject.h"

class Box {
public:
    static constexpr int kMaxButtons = 5;
    static constexpr float kFadePerSecond = 1000.0f;
    static constexpr float kFullOpacity = 255.0f;
    // How the button box draws its text inside textRect.
    static constexpr int kTextFont = 0;
    static constexpr std::uint32_t kTextFlags = kTextCentreX | kTextCentreY;

    struct ButtonPictures {
        std::unique_ptr<Object2D> normal, hover,
            disabled;  // a button without `normal` is not drawn
    };

    Box() = default;
    virtual ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Virtual operations, in the engine's order (the destructor is the first).
    virtual void open(int number, WStringView key);
    virtual void update(float dt);
    virtual void draw();
    virtual void mouseDown(int x, int y);
    virtual void mouseUp(int x, int y);
    virtual void keyChar(char16_t character);
    // The enabled button under the point, or -1 (always -1 while the pause panel is up).
    virtual int hitTest(int x, int y) const;
    // The yes or ok button and Enter: the number's action, then the box closes.
    virtual void firstButton();
    // The no or cancel button and Escape: the number's action, then the box closes.
    virtual void secondButton();
    virtual void releaseDevice();
    virtual void restoreDevice();

    // Fields, in order.
    std::unique_ptr<Object2D> background;
    std::array<ButtonPictures, kMaxButtons> buttons;
    bool active = false;
    float opacity = 0;  // 0 to 255
    std::int16_t buttonCount = 0;
    std::int16_t boxNumber = 0;
    FixedWString<256> text;
    FixedWString<64> key;  // the text key it was opened with (for the state dump)
    std::array<HitRect, kMaxButtons> buttonRects{};
    HitRect textRect;
    std::array<bool, kMaxButtons> buttonDisabled{};

protected:
    // Active, transparent, numbered: the start of every box's open.
    void BeginOpen(int number);
    // The panel picture centred on the view and moved `shiftX` pixels right.
    void SetBackground(WStringView path, int shiftX);
    // The background's position and size (all 0 without one).
    int BackgroundX() const;
    int BackgroundY() const;
    int BackgroundWidth() const;
    int BackgroundHeight() const;
    // Loads a button's pictures (an empty path loads none) and counts it in buttonCount.
    void SetButton(int index, WStringView normal, WStringView hover, WStringView disabled = {});
    // Places a button centred horizontally on the background with its top `fromBottom` pixels
    // above the background's bottom edge, then `offsetX` pixels to the right.
    void PlaceButton(int index, int fromBottom, int offsetX);
    // Places a button at a rectangle relative to the background's top-left corner.
    void PlaceButtonAt(int index, const HitRect& relative);
    int ButtonWidth(int index) const;
    // A rectangle relative to the background's top-left corner, in view pixels.
    HitRect OnBackground(const HitRect& relative) const;
    // Fully shown and taking input: clicks and keys act only then.
    bool Ready() const { return active && opacity == kFullOpacity; }
    // Asks the manager to fade the box out and destroy it.
    void Close();
    std::int16_t DrawOpacity() const { return static_cast<std::int16_t>(opacity); }
    // The background and the buttons, as the base draw does.
    void DrawPanel();

private:
    void DrawBackground();
    void ForEachPicture(void (*visit)(Object2D&));
    void DrawButtons();
};

// A picture that code shows: loaded from its content path, enabled, shown and hit by its alpha;
// its pixels at `bakedOpacity` (see Object2D::bakedOpacity).
std::unique_ptr<Object2D> LoadBoxPicture(WStringView path, std::uint8_t bakedOpacity = 255);
