#pragma once
// Starting SDL's video and a renderer the way the game does, shared by the game window and the
// bare SDL yardstick of the benchmarks.
struct SDL_Window;
struct SDL_Renderer;

// Headless: SDL's dummy video (no graphics library loaded), else its offscreen one. Otherwise a
// driver that shows windows: false (SDL's error "no display") when only an invisible one starts.
bool StartVideo(bool headless);
// Stops the video again; SDL itself ends with the last of its subsystems, so that nothing it
// started (its message bus connection, for one) outlives the game.
void StopVideo();
// Accelerated with vsync where available (unless software is asked for), else software.
SDL_Renderer* CreateGameRenderer(SDL_Window* window, bool software);

// A bare SDL program: the same video, an 800 x 600 window and renderer, an event poll, a clear
// and a present per frame. Benchmarks measure the engine against it.
class BareSdlProgram {
public:
    explicit BareSdlProgram(bool headless);
    ~BareSdlProgram();
    BareSdlProgram(const BareSdlProgram&) = delete;
    BareSdlProgram& operator=(const BareSdlProgram&) = delete;
    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    void Frame();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
