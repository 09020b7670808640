#pragma once
// --dump-state: the game's state as JSON at exit. Each subsystem gives its own section through a
// function of its library (nlohmann::json XxxStateJson()); StateDump.cpp puts them together.
#include <filesystem>
#include <nlohmann/json.hpp>

// The shell's own section: frames run, window title, full screen and active flags, settings.
nlohmann::json AppStateJson(int framesRun);
nlohmann::json BuildStateDump(int framesRun);
// Written atomically; false when the file cannot be written.
bool WriteStateDump(const std::filesystem::path& file, int framesRun);
