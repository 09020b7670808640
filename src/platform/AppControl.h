#pragma once
// What the application shell offers every subsystem: the frame clock reset, the request to end
// the game, and the switch between window and full screen. The shell installs the real full
// screen switch at start-up, because it reaches the device and every singleton.
#include <functional>

// Sets both frame times to the clock's reading, so that the next update receives a delta of
// about zero (after a scene load, on reactivation, after a full screen switch).
void ResetFrameClock();
// Ends the frame loop after the current message or frame.
void RequestQuit();
// Flips between window and full screen through the installed handler; without one (tests, or
// before the shell is up) it only flips the flag.
void ToggleFullscreen();
void SetToggleFullscreenHandler(std::function<void()> handler);
// The player's screenshot key: the shell installs the handler that saves the view as a picture.
void SavePlayerScreenshot();
void SetPlayerScreenshotHandler(std::function<void()> handler);

// The mouse confinement of the game window: in full screen the pointer stays inside the view
// from (2, 2) to (798, 598); in a window it is free. The shell installs the window's handler.
void UpdateCursorClip();
void ReleaseCursorClip();
void SetCursorClipHandler(std::function<void(bool confine)> handler);
