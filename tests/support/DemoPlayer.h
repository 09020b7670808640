#pragma once
// A player profile for a game run in a folder of GameProcess.h: slot 1 holds the player "Anna"
// with an empty store and the settings make it the current slot, so that the game's first
// "player" loads it instead of asking for a name.
#include <filesystem>
#include <fstream>

#include "platform/Settings.h"
#include "platform/UserFolders.h"
#include "script/GameState.h"
#include "script/SlotFile.h"

inline void GiveTheDemoAPlayer(const std::filesystem::path& runFolder) {
    const std::filesystem::path game =
        "brackwell/" + SafeFileName(u"Keldmoor");  // the demo's title
    const std::filesystem::path profiles = runFolder / "data" / game,
                                settings = runFolder / "config" / game;
    std::filesystem::create_directories(profiles);
    std::filesystem::create_directories(settings);
    const GameState empty;
    const std::vector<std::uint8_t> slot = EncodeSlotFile(u"Anna", empty);
    std::ofstream(profiles / "slot1.hm2", std::ios::binary)
        .write(reinterpret_cast<const char*>(slot.data()), std::streamsize(slot.size()));
    std::ofstream(settings / "settings", std::ios::binary) << FormatSettings(7, 7, 1, 1);
}
