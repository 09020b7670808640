#include "platform/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/Trace.h"
#include "platform/ViewSize.h"

bool StartVideo(bool headless) {
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // Without a display SDL falls back to a video driver that shows nothing; a game that
        // asked for a window must not run invisibly. A driver chosen on purpose is kept.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool invisible =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("no display");
            return false;
        }
        return true;
    }
    // A headless run draws in software only. Without this the offscreen driver loads the system's
    // EGL library, which keeps allocations of its own past exit (LeakSanitizer reports them).
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    for (const char* driver : {"dummy", "offscreen"}) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

void StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

SDL_Renderer* CreateGameRenderer(SDL_Window* window, bool software) {
    if (!software) {
        for (const Uint32 flags : {Uint32(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
                                   Uint32(SDL_RENDERER_ACCELERATED)}) {
            if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
        }
        Trace(u"No accelerated renderer; drawing in software");
    }
    // Software all the way: the window's own pixels, not a graphics library's texture behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

BareSdlProgram::BareSdlProgram(bool headless) {
    if (!StartVideo(headless)) return;
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewWidth,
                               kViewHeight, 0);
    if (window_) renderer_ = CreateGameRenderer(window_, headless);
}

BareSdlProgram::~BareSdlProgram() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    StopVideo();
}

void BareSdlProgram::Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}
