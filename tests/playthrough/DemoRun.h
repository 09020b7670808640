#pragma once
// Running the built demo game for the playthrough tests and reading what it leaves behind: the
// state dumps (JSON) and the screenshots (PNG), compared with golden pictures at a quarter of
// the view's size, where each golden pixel is the average of a 4 x 4 block.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/GameProcess.h"

inline std::filesystem::path DemoDataFolder() {
    return std::filesystem::path(KELDMOOR_BINARY_DIR) / "demo";
}

// A headless run of the game in `data` (the built demo unless told) at a fixed step and seed,
// playing `replay` for `seconds` of game clock, dumping its state into `endDump` at the end
// (none when empty), with `extra` arguments after these.
inline std::vector<std::string> DemoReplayArguments(
    double seconds, const std::filesystem::path& replay, const std::string& endDump,
    const std::filesystem::path& data = DemoDataFolder(),
    const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments = {
        "--data",    data.string(),           "--headless", "--fixed-dt",   "0.05", "--seed", "7",
        "--seconds", std::to_string(seconds), "--replay",   replay.string()};
    if (!endDump.empty()) arguments.insert(arguments.end(), {"--dump-state", endDump});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

inline std::filesystem::path PlaythroughReplay() {
    return std::filesystem::path(KELDMOOR_SOURCE_DIR) / "tests/playthrough/playthrough.replay";
}

// The state dump in `file`, or null JSON when it is missing or not JSON.
inline nlohmann::json ReadStateDump(const std::filesystem::path& file) {
    return nlohmann::json::parse(ReadTextFile(file), nullptr, false);
}

inline std::string SceneName(const nlohmann::json& dump) {
    const auto& scene = dump.value("scene", nlohmann::json());
    return scene.is_object() ? scene.value("name", "") : "";
}

using TagList = std::vector<std::pair<std::string, int>>;

inline TagList Tags(const nlohmann::json& dump) {
    TagList tags;
    for (const auto& tag : dump.value("tags", nlohmann::json::array()))
        tags.emplace_back(tag.value("name", ""), tag.value("value", 0));
    return tags;
}

// Whether the first object of that name is shown; nothing when the scene has no such object.
inline std::optional<bool> ObjectShown(const nlohmann::json& dump, const std::string& name) {
    for (const auto& object : dump.value("objects", nlohmann::json::array()))
        if (object.value("name", "") == name)
            return object.value("shown", false) && object.value("enabled", false);
    return std::nullopt;
}

inline bool SoundPlaying(const nlohmann::json& dump, const std::string& path) {
    for (const auto& channel : dump["sounds"].value("channels", nlohmann::json::array()))
        if (channel.value("path", "") == path && channel.value("playing", false)) return true;
    return false;
}

inline std::string HoverObject(const nlohmann::json& dump) {
    const auto& hover = dump["gui"].value("hover", nlohmann::json());
    return hover.is_string() ? hover.get<std::string>() : "";
}

// Compares the screenshot `png` with tests/playthrough/golden/<name>.png (see the top).
void ExpectScreenshotMatchesGolden(const std::filesystem::path& png, const std::string& name);
