#pragma once
// The four user settings (music and sound volume, full screen flag, current slot), kept in
// $XDG_CONFIG_HOME/brackwell/<title>/settings, one typed value a line:
//
//   Music dword 7
//   Slot binary 02000000
//   Name string some text
//
// Types: dword (a 32-bit integer, decimal or 0x hex), qword (64-bit), binary (hex bytes) and
// string (UTF-8 text, stored as UTF-16 with its terminator). Every value is read as raw bytes
// into a 4-byte slot: one of at most 4 bytes is taken as it is, whatever its type; a longer one
// falls back to its default. Lines that do not parse are ignored.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using SettingValues = std::map<std::string, std::vector<std::uint8_t>, NoCaseLess>;

// The values of a settings text, by name (ASCII case ignored; a later line wins).
SettingValues ParseSettings(std::string_view text);
// The settings text for the four globals as dword lines.
std::string FormatSettings(std::int32_t music, std::int32_t sound, std::int32_t fullscreen,
                           std::int32_t slot);

// The settings file for a window title (the title made safe as a file name).
std::filesystem::path SettingsFilePath(WStringView title);

// Reads the four globals of g_app from the settings file of its window title. A missing or
// garbled value takes its default (SettingDefaults: 7, 7, full screen, slot 0); a file that cannot
// be read keeps the values in memory. Nothing is written.
void LoadSettings();
// Writes the four globals atomically; false (and the game goes on) when it cannot.
bool SaveSettings();
