#pragma once
// How this run was started: the command line's choices that subsystems below the shell need
// (no sound device when headless, the mixed sound written to a file, a fixed time step).
#include <cstdint>
#include <optional>
#include <string>

struct RunOptions {
    bool headless = false;  // no visible window, software renderer, no sound device
    bool software = false;  // the software renderer even with a display
    bool verbose = false;   // traces go to standard error
    int scale = 1;          // window size 800*scale by 600*scale
    double fixedDt = 0;     // seconds per frame; 0 means the real clock
    std::string audioFile;  // headless: write the mixed sound here as WAV ("" = nowhere)
    std::optional<std::uint32_t> seed;  // --seed, else the tick count
};

extern RunOptions g_runOptions;
