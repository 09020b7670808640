#pragma once
// A headless window drawn by SDL's software renderer, for tests that compare the device's pixels;
// null where there is none.
#include <memory>

#include "platform/GameWindow.h"

inline std::unique_ptr<GameWindow> OpenSoftwareWindow(const char16_t* title) {
    WindowConfig config;
    config.title = title;
    config.headless = true;
    config.software = true;
    return GameWindow::Create(config);
}
