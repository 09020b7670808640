#pragma once
// The ten sound channels. Every sound effect and every piece of music is a RIFF/WAVE file read
// whole from the data archives and played on the lowest free channel in its own mixer buffer. A
// sound whose path contains "music" follows the music volume, every other one the sound volume.
// A channel stays busy after its sound ends until the next Update, which frees it and tells the
// notify target "sound", so that a script can wait for a sound.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

class EventQueue;

struct SoundRequest {
    FixedWString<256> path;
    EventQueue* notifyTarget = nullptr;  // told "sound" when the sound has ended; may be null
    bool loop = false;
};

struct SoundChannel {
    std::unique_ptr<SoundRequest> request;  // a channel with a request is busy
    std::unique_ptr<AudioBuffer> buffer;    // null when the sound could not be read or played
    bool paused = false;                    // stopped by PauseAll and not yet resumed
    bool music = false;                     // the path contains "music"
};

// What a busy channel holds, for the state dump and tests.
struct BusySoundChannel {
    int index = 0;
    WString path;
    bool looping = false;
    bool paused = false;
    bool music = false;
    bool playing = false;
    double positionSeconds = 0;  // how far its buffer has played (0 without a buffer)
};

class SoundManager {
public:
    static constexpr int kChannelCount = 10;
    // Whether the current scene wants a looping sound of this path (one of its music entries
    // whose condition holds names it); an empty function means no scene is current.
    using MusicWanted = std::function<bool(WStringView path)>;

    // Registers itself as g_soundManager; the destructor frees every channel, closes the output
    // and clears the pointer.
    SoundManager();
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Opens the output; 0 on success, otherwise a failure code, and the owner destroys the
    // manager: the game then runs silently.
    int Init(const AudioOutput& output);

    // True when the sound was given a channel and started. False, with no notice ever, when no
    // archive lists the path or all ten channels are busy. A listed sound that cannot be read or
    // played still takes its channel and is reported ended at the next Update.
    bool PlaySound(WStringView path, bool loop, EventQueue* notifyTarget);
    // Frees the lowest playing channel whose path contains the fragment (ASCII case folded); true
    // when there was one. The stop itself tells no one: as for a sound that ended, the next
    // Update tells its notify target "sound".
    bool StopSound(WStringView fragment);
    bool IsSoundPlaying(WStringView fragment) const;
    // Frees, as StopSound does, every playing looping channel when allSounds is set, or, while a
    // scene is current, every one the scene does not want.
    void StopLoopsNotIn(bool allSounds, const MusicWanted& currentSceneWants);
    // Every frame: the notify targets of the sounds stopped since the last Update are told
    // "sound", then each busy channel whose sound has ended (and is not paused) is freed and its
    // target told. The elapsed time is not used.
    void Update(float dt);
    // Window deactivation and activation: paused channels keep their position and loop flag.
    void PauseAll();
    void ResumeAll();
    // Sets every channel to the attenuation of its volume step (after a change of the settings'
    // volumes, and after ResumeAll).
    void ApplyVolumes();

    // Offline output only: mixes exactly dt seconds of sound. The frame loop calls it once per
    // frame after the update pass; with the device it does nothing.
    void MixFrame(float dt);
    // Closes the offline output's sound file at the end of a run; false when it could not be
    // written in full.
    bool FinishRecording() { return !mixer_ || mixer_->FinishRecording(); }

    std::vector<BusySoundChannel> BusyChannels() const;
    const std::array<SoundChannel, kChannelCount>& channels() const { return channels_; }
    AudioMixer* mixer() const { return mixer_.get(); }

private:
    static bool IsPlaying(const SoundChannel& channel);
    bool IsPlayingMatch(const SoundChannel& channel, WStringView fragment) const;
    void LoadChannel(SoundChannel& channel, WStringView path);
    void StartChannel(int index, bool loop);
    void StopChannel(SoundChannel& channel);
    static void FreeChannel(SoundChannel& channel);
    static std::int32_t AttenuationOf(const SoundChannel& channel);

    // Declared before the channels: buffers go before the mixer that plays them.
    std::unique_ptr<AudioMixer> mixer_;
    std::array<SoundChannel, kChannelCount> channels_;
    std::array<bool, kChannelCount> loopFlags_{};              // how each channel was last started
    std::vector<EventQueue*> stoppedTargets_;                  // told "sound" at the next Update
    ScopedGlobal<SoundManager> global_{g_soundManager, this};  // last: the pointer goes first
};
