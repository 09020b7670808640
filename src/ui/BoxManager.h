#pragma once
// The box manager opens boxes by number, hands them the player's clicks and keys while one is up,
// fades them in and out, keeps one box suspended under a newer one, tells the event queue when a
// box has gone, and draws the pause panel while the game window is not the active one. One
// instance lives for the whole run, reached through g_boxManager.
#include <cstdint>
#include <memory>

#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

class Box;

class BoxManager {
public:
    static constexpr float kPauseOpacity = 224.0f;
    static constexpr float kPauseFadePerSecond = 500.0f;

    enum PauseState : std::int16_t { kNoPause = 0, kPauseShown = 1, kPauseFading = 2 };

    // Registers itself as g_boxManager; the destructor clears the pointer and destroys both boxes.
    BoxManager();
    ~BoxManager();
    BoxManager(const BoxManager&) = delete;
    BoxManager& operator=(const BoxManager&) = delete;

    // Opens the box of the number with the interface text of the key. An open box is suspended
    // under the new one, or destroyed at once with the replace flag; a box destroyed that way
    // still sends its notice, so a command waiting for it goes on.
    void openBox(int number, WStringView key = {}, bool replace = false);
    // The open box closes on the next update, without a fade, and sends its notice.
    void closeBox();
    // Once per frame while active: the open box's fade, its end, and the pause panel's fade.
    void update(float dt);
    // The suspended box, the open box, then the pause panel.
    void draw();
    // The game window lost activation: the pause panel comes up, except at the main menu and
    // while the in-game menu is up.
    void showPause();
    void hidePause();
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);
    void keyChar(char16_t character);
    void releaseDevice();
    void restoreDevice();

    // The open box asks to close: it fades out, then goes.
    void requestClose() { closeRequested_ = true; }

    // A box is open or the pause panel is up: clicks and typed characters come here.
    bool isActive() const { return active_; }
    bool closeRequested() const { return closeRequested_; }
    std::int16_t pauseState() const { return pauseState_; }
    float pauseOpacity() const { return pauseOpacity_; }
    Box* current() const { return current_.get(); }
    Box* suspended() const { return suspended_.get(); }

    // The notice a closing box sends the event queue: "cluebox" (8), "storybox" (14),
    // "letterbox" (15), else "buttonbox".
    static WStringView NoticeFor(int number);

private:
    // Sends the notice of a box that is going and destroys it.
    static void Dismiss(std::unique_ptr<Box> box);
    void updatePause(float dt);
    void drawPause() const;

    bool active_ = false;
    bool closeRequested_ = false;
    std::int16_t pauseState_ = kNoPause;
    float pauseOpacity_ = 0;
    std::unique_ptr<Box> current_;
    std::unique_ptr<Box> suspended_;
    ScopedGlobal<BoxManager> global_{g_boxManager, this};  // last: the pointer goes first
};

// The box class for a number, not yet opened (a plain button box for the numbers without one).
std::unique_ptr<Box> CreateBoxForNumber(int number);
