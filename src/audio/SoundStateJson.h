#pragma once
// The sound manager's part of the state dump: where the sound goes ("device", "offline", or
// "none" when there is no sound manager) and every busy channel.
#include <nlohmann/json.hpp>

class SoundManager;

nlohmann::json SoundManagerJson(const SoundManager& sounds);
// {"sounds": ...} for the process-wide manager.
nlohmann::json SoundStateJson();
