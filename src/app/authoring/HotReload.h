#pragma once
// Hot reload for authors: F5 asks for it, and with --watch a change of the game's archives
// (data/*.dat in the data folder, rewritten by a content build) asks for it. A reload closes
// the archives so that they are read anew, reloads the interface texts and reads the current
// scene's file again in place: tags, states, inventory and the queue stay as they are, and the
// scene's screen is made again from them, as when the player comes back to the scene. A reload
// waits while a script runs, so that no command is left waiting for an object that is gone.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class HotReload {
public:
    // How often --watch looks at the archives, in seconds of game clock.
    static constexpr double kWatchSeconds = 0.5;

    // With `watch`, the archives of the data folder as they are now are the baseline.
    HotReload(std::filesystem::path dataFolder, bool watch);

    void Request();
    // At the start of each frame's update: watches, and reloads when asked and the queue is idle.
    void Update(float dt);
    // The last reload (or the one that waits) as a line for the inspector; empty before any.
    const std::string& Status() const { return status_; }
    int ReloadCount() const { return reloads_; }

    // One archive file as the watch sees it.
    struct ArchiveStamp {
        std::string name;
        std::int64_t modified = 0;
        std::uintmax_t size = 0;
        friend bool operator==(const ArchiveStamp&, const ArchiveStamp&) = default;
    };
    // The archives of the data folder, by name.
    static std::vector<ArchiveStamp> StampArchives(const std::filesystem::path& dataFolder);

private:
    void Watch(float dt);
    void Reload();

    std::filesystem::path dataFolder_;
    bool watch_;
    double sinceLook_ = 0;
    std::vector<ArchiveStamp> loaded_;  // the archives the game reads now
    std::vector<ArchiveStamp> seen_;    // at the last look, when they differed from loaded_
    bool requested_ = false;
    int reloads_ = 0;
    std::string status_;
};
