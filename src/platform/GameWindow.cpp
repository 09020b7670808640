/*
 * Opens SDL's video with one window and its renderer, and turns SDL events into the engine's
 * window messages. Create builds video, window, then renderer and device, and the destructor takes
 * them down in reverse. Input flows one way: PollMessage and WaitMessage fetch SDL events,
 * Translate appends the resulting messages to pending_, and TakePending hands them out one at a
 * time. PostInput joins at the start of that path by pushing SDL events, so replayed input is
 * translated like a player's. The two key functions have to agree with each other for a replayed
 * key to arrive as the same virtual key.
 */
#include "platform/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/SdlVideo.h"
#include "platform/Trace.h"

namespace {

// Keys other than letters, digits and F1..F12; the first of a virtual key's entries is the one a
// replay presses.
constexpr std::array<std::pair<SDL_Keycode, int>, 17> kNamedKeys = {{
    {SDLK_BACKSPACE, vk::kBack},
    {SDLK_TAB, vk::kTab},
    {SDLK_RETURN, vk::kReturn},
    {SDLK_KP_ENTER, vk::kReturn},
    {SDLK_ESCAPE, vk::kEscape},
    {SDLK_SPACE, vk::kSpace},
    {SDLK_DELETE, vk::kDelete},
    {SDLK_LEFT, vk::kLeft},
    {SDLK_UP, vk::kUp},
    {SDLK_RIGHT, vk::kRight},
    {SDLK_DOWN, vk::kDown},
    {SDLK_LALT, vk::kMenu},
    {SDLK_RALT, vk::kMenu},
    {SDLK_LSHIFT, vk::kShift},
    {SDLK_RSHIFT, vk::kShift},
    {SDLK_LCTRL, vk::kControl},
    {SDLK_RCTRL, vk::kControl},
}};

}  // namespace

int VirtualKeyFromSdl(int key) {
    // Letters, digits and F1..F12 are consecutive in both code sets, so an offset is enough:
    // SDLK_c is SDLK_a + 2 and becomes vk::kA + 2.
    if (key >= SDLK_a && key <= SDLK_z) return vk::kA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return vk::k0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
    for (const auto& [sdl, virtualKey] : kNamedKeys)
        if (sdl == key) return virtualKey;
    // Translate still posts a message for such a key, with key 0.
    return 0;
}

int SdlKeycodeFromVirtualKey(int virtualKey) {
    if (virtualKey >= vk::kA && virtualKey < vk::kA + 26) return SDLK_a + (virtualKey - vk::kA);
    if (virtualKey >= vk::k0 && virtualKey < vk::k0 + 10) return SDLK_0 + (virtualKey - vk::k0);
    if (virtualKey >= vk::kF1 && virtualKey < vk::kF1 + 12) return SDLK_F1 + (virtualKey - vk::kF1);
    // Takes the first match in table order, so vk::kReturn gives SDLK_RETURN and not the keypad's
    // Enter.
    for (const auto& [sdl, key] : kNamedKeys)
        if (key == virtualKey) return sdl;
    return SDLK_UNKNOWN;
}

namespace {

SDL_Rect DisplayRect(int display) {
    // The result of the SDL call is not checked; the view's own size stands when the bounds cannot
    // be read. A negative index, SDL's answer when a window's display is unknown, falls back to
    // display 0.
    SDL_Rect rect{0, 0, kViewWidth, kViewHeight};
    SDL_GetDisplayBounds(std::max(display, 0), &rect);
    return rect;
}

// The largest window scale whose window fits the usable part of the display (at least 1).
int LargestFittingScale(int display) {
    SDL_Rect usable{0, 0, kViewWidth, kViewHeight};
    // 8 is also the upper limit in Create, so an unknown display leaves the asked scale as it is.
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0) return 8;
    // Whole-number division on both sides, and the tighter side wins: a usable area of 2560 x 1400
    // gives min(3, 2) = 2.
    return std::max(1, std::min(usable.w / kViewWidth, usable.h / kViewHeight));
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Create(const WindowConfig& config, std::string* failure) {
    // SDL_GetError is read while the return value is built, before the half-made window is
    // destroyed and its cleanup can change the error text.
    auto fail = [failure](const char* what) {
        const std::string text = std::string(what) + " (" + SDL_GetError() + ")";
        Trace(u"%s", Utf8ToUtf16(text));
        if (failure) *failure = text;
        return std::unique_ptr<GameWindow>();
    };
    if (!StartVideo(config.headless)) return fail("the video cannot start");
    // Made right after StartVideo succeeds, so that each later early return runs the destructor,
    // which closes the window if there is one and calls StopVideo.
    std::unique_ptr<GameWindow> self(new GameWindow());
    self->headless_ = config.headless;
    self->scale_ = std::clamp(config.scale, 1, 8);
    if (!config.headless) self->scale_ = std::min(self->scale_, LargestFittingScale(0));
    const std::string title = Utf16ToUtf8(config.title);
    if (config.fullscreen && !config.headless) {
        // The window covers the display itself, so that full screen fills it even where no
        // window manager acts on the full screen request.
        const SDL_Rect display = DisplayRect(0);
        self->window_ = SDL_CreateWindow(title.c_str(), display.x, display.y, display.w, display.h,
                                         SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        self->window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kViewWidth * self->scale_, kViewHeight * self->scale_, 0);
    }
    if (!self->window_) return fail("the window cannot open");
    SDL_Renderer* renderer = CreateGameRenderer(self->window_, config.software || config.headless);
    if (!renderer) return fail("no renderer can draw in the window");
    self->device_ = std::make_unique<SdlRenderDevice>(renderer, kViewWidth, kViewHeight);
    Trace(u"Renderer %s", Utf8ToUtf16(self->device_->RendererName()));
    // SDL reports typed text only while text input is on; without it Translate would get no
    // SDL_TEXTINPUT to turn into Char messages.
    SDL_StartTextInput();
    return self;
}

GameWindow::~GameWindow() {
    // The device draws through a renderer that belongs to the window, so it goes first, and video
    // stops last. Both members may still be null when Create gave up early.
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    StopVideo();
}

// Hands out the oldest message first; when there is none it returns false and leaves `message`
// untouched.
bool GameWindow::TakePending(WindowMessage& message) {
    if (pending_.empty()) return false;
    message = pending_.front();
    pending_.pop_front();
    return true;
}

// SDL is asked only once pending_ has run dry, which keeps messages in event order. One event may
// give several messages or none, so the loop goes on past ignored events until something is queued
// or SDL has no more.
bool GameWindow::PollMessage(WindowMessage& message) {
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event)) Translate(event);
    return TakePending(message);
}

// A negative timeout waits without limit. Otherwise the timeout applies to each wait for an SDL
// event, so an event that yields no message starts it afresh.
bool GameWindow::WaitMessage(WindowMessage& message, int timeoutMs) {
    SDL_Event event;
    while (pending_.empty()) {
        const int got =
            timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
        if (!got) return false;
        Translate(event);
    }
    return TakePending(message);
}

void GameWindow::Translate(const SDL_Event& event) {
    WindowMessage message;
    // Queues a copy of the shared `message`, so fields must be set before the call, and a second
    // post for the same event keeps the fields of the first: the Char after an Enter key still
    // carries its key and repeat.
    auto post = [this, &message](MessageKind kind) {
        message.kind = kind;
        pending_.push_back(message);
    };
    switch (event.type) {
        case SDL_QUIT:
            post(MessageKind::Destroy);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    message.flag = true;
                    post(MessageKind::Activate);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    message.flag = false;
                    post(MessageKind::Activate);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    post(MessageKind::Paint);
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    post(MessageKind::MouseEnter);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    post(MessageKind::MouseLeave);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = event.key.keysym.sym;
            // The test for vk::kMenu below matters for replays: PostInput can send the Alt key
            // itself with no modifier set, and it must still count as a system key.
            message.key = VirtualKeyFromSdl(sym);
            message.repeat = event.key.repeat != 0;
            // Alt combinations and F10 are system keys, as the window system reports them.
            const bool system = (event.key.keysym.mod & KMOD_ALT) != 0 || message.key == vk::kF10 ||
                                message.key == vk::kMenu;
            post(system ? MessageKind::SysKeyDown : MessageKind::KeyDown);
            // Enter, Escape and Backspace are typed characters too; text input carries the rest.
            if (!system && (message.key == vk::kReturn || message.key == vk::kEscape ||
                            message.key == vk::kBack)) {
                message.character = static_cast<char16_t>(message.key);
                post(MessageKind::Char);
            }
            break;
        }
        case SDL_KEYUP:
            message.key = VirtualKeyFromSdl(event.key.keysym.sym);
            post(MessageKind::KeyUp);
            break;
        case SDL_TEXTINPUT:
            // One Char for each UTF-16 unit, so a character beyond the basic plane arrives as two
            // messages, its surrogate pair in order.
            for (const char16_t unit : Utf8ToUtf16(event.text.text)) {
                message.character = unit;
                post(MessageKind::Char);
            }
            break;
        case SDL_MOUSEMOTION:
            // These are view pixels by now, since the renderer converts the window position when
            // the event enters SDL's queue.
            message.x = static_cast<float>(event.motion.x);
            message.y = static_cast<float>(event.motion.y);
            post(MessageKind::MouseMove);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            message.x = static_cast<float>(event.button.x);
            message.y = static_cast<float>(event.button.y);
            // Buttons other than these three post nothing.
            if (event.button.button == SDL_BUTTON_LEFT)
                post(down ? MessageKind::LeftDown : MessageKind::LeftUp);
            else if (event.button.button == SDL_BUTTON_RIGHT)
                post(down ? MessageKind::RightDown : MessageKind::RightUp);
            else if (event.button.button == SDL_BUTTON_MIDDLE)
                post(down ? MessageKind::MiddleDown : MessageKind::MiddleUp);
            break;
        }
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            post(MessageKind::DeviceLost);
            break;
        default:
            break;
    }
}

void GameWindow::SetTitle(WStringView title) {
    SDL_SetWindowTitle(window_, Utf16ToUtf8(title).c_str());
}

bool GameWindow::SetFullscreen(bool fullscreen) {
    // Headless runs keep their 800 x 600 offscreen window; only the flag changes.
    if (headless_) return true;
    if (fullscreen) {
        // Cover the display first: without a window manager nothing else resizes the window.
        const SDL_Rect display = DisplayRect(SDL_GetWindowDisplayIndex(window_));
        // This also replaces the windowed size and position that SDL remembers, which is why
        // leaving full screen sets both again below.
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Trace(u"Full screen switch failed: %s", Utf8ToUtf16(SDL_GetError()));
        return false;
    }
    if (!fullscreen) {
        // The size comes before the position because SDL centres the window by its current size.
        SDL_SetWindowSize(window_, kViewWidth * scale_, kViewHeight * scale_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

bool GameWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool GameWindow::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one shared with exclusive full screen, so
    // both have to be set. A headless window never gets them, and this stays false there even
    // after SetFullscreen(true) succeeds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

IntRect GameWindow::Bounds() const {
    IntRect bounds;
    SDL_GetWindowPosition(window_, &bounds.x, &bounds.y);
    SDL_GetWindowSize(window_, &bounds.w, &bounds.h);
    return bounds;
}

IntRect GameWindow::DisplayBounds() const {
    // Falls back as DisplayRect does: display 0 when the window's display is unknown.
    const SDL_Rect rect = DisplayRect(SDL_GetWindowDisplayIndex(window_));
    return {rect.x, rect.y, rect.w, rect.h};
}

int GameWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0) return 0;
    // SDL uses 0 for an unspecified rate, so callers must handle 0 before dividing by it.
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void GameWindow::ConfineMouse(const std::optional<IntRect>& viewRect) {
    if (!viewRect) {
        // A null rectangle lifts the confinement.
        SDL_SetWindowMouseRect(window_, nullptr);
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    SDL_Renderer* renderer = device_->Renderer();
    // SDL wants window pixels, so both corners are converted and the size is their difference. In
    // a window at scale 2, a view rectangle at (10, 20) of 100 x 50 has corners (20, 40) and (220,
    // 140), giving 200 x 100. The result is fixed at the time of the call; after SetFullscreen
    // changes the window size it has to be set again.
    SDL_RenderLogicalToWindow(renderer, float(viewRect->x), float(viewRect->y), &left, &top);
    SDL_RenderLogicalToWindow(renderer, float(viewRect->x + viewRect->w),
                              float(viewRect->y + viewRect->h), &right, &bottom);
    const SDL_Rect rect = {left, top, right - left, bottom - top};
    SDL_SetWindowMouseRect(window_, &rect);
}

void GameWindow::ShowSystemCursor(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void GameWindow::PostInput(const SyntheticInput& input) {
    SDL_Event event;
    // Fields left unset below must read as zero; key.repeat, for one, becomes the message's repeat
    // flag.
    std::memset(&event, 0, sizeof event);
    const Uint32 windowId = SDL_GetWindowID(window_);
    // Mouse events carry window pixels; the renderer turns them back into view pixels.
    int windowX = 0, windowY = 0;
    SDL_RenderLogicalToWindow(device_->Renderer(), input.x, input.y, &windowX, &windowY);
    switch (input.kind) {
        case SyntheticInput::Kind::Move:
            event.type = SDL_MOUSEMOTION;
            // The renderer converts only mouse events that name its own window, so without this id
            // the position would stay in window pixels.
            event.motion.windowID = windowId;
            event.motion.x = windowX;
            event.motion.y = windowY;
            SDL_PushEvent(&event);
            break;
        case SyntheticInput::Kind::ButtonDown:
        case SyntheticInput::Kind::ButtonUp: {
            const bool down = input.kind == SyntheticInput::Kind::ButtonDown;
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = windowId;
            // The numbering of SyntheticInput matches SDL's button constants, so no mapping is
            // needed.
            event.button.button = static_cast<Uint8>(input.button);
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = windowX;
            event.button.y = windowY;
            SDL_PushEvent(&event);
            break;
        }
        case SyntheticInput::Kind::Key:
            // One Key input is a full press and release. SDL_PushEvent copies the event, so the
            // same one is altered and pushed again. No text event follows: a letter sent this way
            // gives no Char, which needs Kind::Text, whereas Enter, Escape and Backspace get
            // theirs in Translate unless Alt is set.
            event.key.windowID = windowId;
            event.key.keysym.sym = SdlKeycodeFromVirtualKey(input.key);
            event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
            event.key.keysym.mod = input.alt ? KMOD_LALT : KMOD_NONE;
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            SDL_PushEvent(&event);
            event.type = SDL_KEYUP;
            event.key.state = SDL_RELEASED;
            SDL_PushEvent(&event);
            break;
        case SyntheticInput::Kind::Text: {
            // SDL carries text in pieces of at most 31 bytes, split between whole characters.
            std::string_view rest = input.text;
            while (!rest.empty()) {
                std::size_t length =
                    std::min<std::size_t>(rest.size(), sizeof(event.text.text) - 1);
                // Steps back while the next piece would begin with a UTF-8 continuation byte. With
                // 30 ASCII letters and a two-byte character, length starts at 31, lands inside
                // that character and drops to 30; the second piece carries its 2 bytes.
                while (length < rest.size() && length > 0 &&
                       (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80)
                    --length;
                // Only malformed text, a long run of continuation bytes, gets here; taking a full
                // piece keeps the loop moving forward.
                if (length == 0)
                    length = std::min<std::size_t>(rest.size(), sizeof(event.text.text) - 1);
                // Clears the previous piece, and leaves the zero byte that ends the text, since at
                // most 31 of the 32 bytes are filled.
                std::memset(&event, 0, sizeof event);
                event.type = SDL_TEXTINPUT;
                event.text.windowID = windowId;
                std::memcpy(event.text.text, rest.data(), length);
                SDL_PushEvent(&event);
                rest.remove_prefix(length);
            }
            break;
        }
        case SyntheticInput::Kind::Focus:
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = windowId;
            // Only the message is produced, an Activate with its flag; the window's real focus
            // does not change.
            event.window.event =
                input.focus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&event);
            break;
    }
}
