#pragma once
// The window's messages as the engine handles them: each event of the window system arrives as
// the message it stands for (focus as activation, expose as paint, quit as destroy, key presses,
// typed characters, mouse buttons and motion in view pixels). The window procedure of the shell
// takes one message at a time.
#include <cstdint>

enum class MessageKind : std::uint8_t {
    Activate,    // flag: the application became active (true) or inactive (false)
    Paint,       // the window must be redrawn
    Destroy,     // the window was closed: the game ends
    KeyDown,     // key: a virtual key code; repeat: held down (auto-repeat)
    KeyUp,       // key
    SysKeyDown,  // a key pressed with Alt held (key, repeat); Alt+F4 closes the window
    Char,        // character: one UTF-16 unit typed, or 13, 27, 8 for Enter, Escape, Backspace
    MouseMove,   // x, y in view pixels
    LeftDown,    // x, y
    LeftUp,
    RightDown,
    RightUp,
    MiddleDown,
    MiddleUp,
    MouseEnter,  // the pointer entered the window's client area
    MouseLeave,  // the pointer left it
    DeviceLost,  // the renderer lost its textures: the device must be reset
};

// Virtual key codes of the keys the engine knows.
namespace vk {
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kMenu = 18;  // Alt
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kDelete = 46;
constexpr int k0 = 48;  // '0'..'9' are 48..57
constexpr int kA = 65;  // 'A'..'Z' are 65..90
constexpr int kF1 = 112;
constexpr int kF3 = 114;
constexpr int kF4 = 115;
constexpr int kF5 = 116;
constexpr int kF10 = 121;
constexpr int kF11 = 122;
constexpr int kF12 = 123;
}  // namespace vk

struct WindowMessage {
    MessageKind kind = MessageKind::Paint;
    int key = 0;
    bool repeat = false;
    bool flag = false;
    char16_t character = 0;
    float x = 0, y = 0;
};

// Where the frame loop takes its messages from: the real window, or a test's list.
class MessageSource {
public:
    virtual ~MessageSource() = default;
    // One message without waiting; false when none is queued.
    virtual bool PollMessage(WindowMessage& message) = 0;
    // Waits for one message up to timeoutMs milliseconds (negative: without limit).
    virtual bool WaitMessage(WindowMessage& message, int timeoutMs) = 0;
};
