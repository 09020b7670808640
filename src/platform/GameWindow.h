#pragma once
// The game window: SDL's video, one window with an 800 x 600 view (centred in a window, or
// desktop full screen with the view scaled to fit, aspect kept, the display mode untouched), its
// renderer as the graphics device, and the event pump that turns SDL events into window
// messages.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/SdlRenderDevice.h"
#include "platform/Text.h"
#include "platform/ViewSize.h"
#include "platform/WindowMessage.h"

struct SDL_Window;
union SDL_Event;

struct WindowConfig {
    WString title;
    bool fullscreen = false;
    bool headless = false;  // SDL's dummy (else offscreen) video, never full screen
    bool software = false;  // the software renderer even where acceleration works
    int scale = 1;          // windowed size 800*scale x 600*scale
};

// Input made by the automation (replays); it becomes the SDL events a player's input would make
// and takes the same way through the event pump.
struct SyntheticInput {
    enum class Kind : std::uint8_t { Move, ButtonDown, ButtonUp, Key, Text, Focus };
    Kind kind = Kind::Move;
    int button = 1;      // 1 left, 2 middle, 3 right
    float x = 0, y = 0;  // view pixels
    int key = 0;         // a virtual key code (WindowMessage.h)
    bool alt = false;
    std::string text;  // UTF-8
    bool focus = false;
};

class GameWindow final : public MessageSource {
public:
    // Starts SDL's video, opens the window and its renderer; null (and a trace, and the reason in
    // `failure` when given) on failure. A window scale larger than the display holds shrinks to
    // the largest that fits (Scale() tells).
    static std::unique_ptr<GameWindow> Create(const WindowConfig& config,
                                              std::string* failure = nullptr);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SdlRenderDevice& Device() { return *device_; }
    // The window's scale in use (the asked one, or the largest that fits the display).
    int Scale() const { return scale_; }

    bool PollMessage(WindowMessage& message) override;
    bool WaitMessage(WindowMessage& message, int timeoutMs) override;

    void SetTitle(WStringView title);
    // Desktop full screen or the centred window; false when the switch failed.
    bool SetFullscreen(bool fullscreen);
    bool IsMinimized() const;
    bool IsFullscreen() const;
    // The window's position and size on the desktop, in screen pixels.
    IntRect Bounds() const;
    // The desktop of the window's display.
    IntRect DisplayBounds() const;
    // Frames a second of the window's display; 0 when the display does not say.
    int RefreshRate() const;
    // Keeps the pointer inside a rectangle of view pixels, or frees it.
    void ConfineMouse(const std::optional<IntRect>& viewRect);
    // Hides the system pointer over the window (the game draws its own) or shows it.
    void ShowSystemCursor(bool shown);
    void PostInput(const SyntheticInput& input);

private:
    GameWindow() = default;
    void Translate(const SDL_Event& event);
    bool TakePending(WindowMessage& message);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::deque<WindowMessage> pending_;
    bool headless_ = false;
    int scale_ = 1;
};

// The virtual key code of an SDL keycode (0 for keys the engine does not know), and back.
int VirtualKeyFromSdl(int sdlKeycode);
int SdlKeycodeFromVirtualKey(int virtualKey);
