/*
 * Turns the sound manager's busy channels into JSON for the state dump, in channel order.
 * SoundStateJson wraps that under "sounds" and, without a manager, builds the same two keys
 * itself, so a reader finds one shape in both cases.
 */
#include "audio/SoundStateJson.h"

#include "audio/SoundManager.h"
#include "platform/Singletons.h"

nlohmann::json SoundManagerJson(const SoundManager& sounds) {
    nlohmann::json channels = nlohmann::json::array();
    for (const BusySoundChannel& c : sounds.BusyChannels()) {
        channels.push_back({
            {"channel", c.index},
            {"path", Utf16ToUtf8(c.path)},
            {"looping", c.looping},
            {"paused", c.paused},
            {"music", c.music},
            {"playing", c.playing},
            {"position", c.positionSeconds},
        });
    }
    const AudioMixer* mixer = sounds.mixer();
    // A manager without a mixer also reports "none", the same as having no manager.
    return {{"output", !mixer               ? "none"
                       : mixer->IsOffline() ? "offline"
                                            : "device"},
            {"channels", channels}};
}

nlohmann::json SoundStateJson() {
    if (!g_soundManager)
        return {{"sounds", {{"output", "none"}, {"channels", nlohmann::json::array()}}}};
    return {{"sounds", SoundManagerJson(*g_soundManager)}};
}
