/*
 * Plays sounds from the archives on a fixed set of channels. PlaySound claims a channel by giving
 * it a request, then loads, parses and starts the sound in a mixer buffer. A channel is given up
 * either by StopChannel, which queues the notify target in stoppedTargets_, or by Update, which
 * finds that the buffer no longer plays. Both kinds of notice go out from Update, so a waiting
 * script goes on only while Update keeps being called.
 */
#include "audio/SoundManager.h"

#include "audio/SoundVolume.h"
#include "audio/WaveFile.h"
#include "files/ArchiveManager.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "script/EventQueue.h"

namespace {

constexpr int kNoOutput = 1;

}  // namespace

SoundManager::SoundManager() = default;

// Uses FreeChannel rather than StopChannel, so no notify target is queued or called during
// teardown.
SoundManager::~SoundManager() {
    for (SoundChannel& channel : channels_) FreeChannel(channel);
    mixer_.reset();
}

int SoundManager::Init(const AudioOutput& output) {
    mixer_ = AudioMixer::Open(output);
    return mixer_ ? 0 : kNoOutput;
}

bool SoundManager::IsPlaying(const SoundChannel& channel) {
    return channel.buffer && channel.buffer->IsPlaying();
}

// The request is tested first because the path is read through it.
bool SoundManager::IsPlayingMatch(const SoundChannel& channel, WStringView fragment) const {
    return channel.request && IsPlaying(channel) && ContainsNoCase(channel.request->path, fragment);
}

std::int32_t SoundManager::AttenuationOf(const SoundChannel& channel) {
    return AttenuationForVolume(channel.music ? g_app.musicVolume : g_app.soundVolume);
}

bool SoundManager::PlaySound(WStringView path, bool loop, EventQueue* notifyTarget) {
    // Sounds come only from the data archives.
    if (!g_archiveManager || !g_archiveManager->ContainsFile(path)) {
        Trace(u"Sound %s not found", path);
        return false;
    }
    int index = 0;
    // A request alone keeps a channel taken, even after its buffer has gone quiet. Otherwise a new
    // sound could replace the request before Update has told its target. With channels 0 and 1
    // taken, the search ends at index 2.
    while (index < kChannelCount && (channels_[index].request || IsPlaying(channels_[index])))
        ++index;
    if (index == kChannelCount) return false;  // every channel is busy: the sound is dropped

    SoundChannel& channel = channels_[index];
    channel.request = std::make_unique<SoundRequest>();
    channel.request->path = path;
    channel.request->notifyTarget = notifyTarget;
    channel.request->loop = loop;
    channel.music = ContainsNoCase(path, u"music");
    // The request is already in place and the load result is not checked. If no buffer comes out,
    // StartChannel returns early and the next Update finds a request that is not playing, frees
    // the channel and tells the target.
    LoadChannel(channel, path);
    StartChannel(index, loop);
    return true;
}

void SoundManager::LoadChannel(SoundChannel& channel, WStringView path) {
    const FileBuffer file = g_archiveManager->ReadFile(path);
    if (!file || !mixer_) return;
    // The parsed samples are a view into the bytes of `file`, so the file buffer has to stay alive
    // until CreateBuffer has been called.
    const auto wave = ParseWave(file.bytes());
    if (!wave) {
        Trace(u"Sound %s is not a RIFF/WAVE file", path);
        return;
    }
    const auto format = PlayableFormat(wave->format);
    if (!format) {
        Trace(u"Sound %s has a format that cannot be played", path);
        return;
    }
    channel.buffer = mixer_->CreateBuffer(*format, wave->samples);
}

void SoundManager::StartChannel(int index, bool loop) {
    SoundChannel& channel = channels_[index];
    if (!channel.buffer) return;
    // Kept outside the buffer so that ResumeAll can start the channel again with the same flag.
    loopFlags_[index] = loop;
    channel.buffer->Rewind();
    // The level is set before Play so that the sound does not begin at another volume.
    channel.buffer->SetAttenuation(AttenuationOf(channel));
    channel.buffer->Play(loop);
}

void SoundManager::FreeChannel(SoundChannel& channel) {
    channel.request.reset();
    channel.buffer.reset();
    // PlaySound does not reset this flag. Left set, it would make Update pass over the next sound
    // on this channel and never free it.
    channel.paused = false;
}

void SoundManager::StopChannel(SoundChannel& channel) {
    // The channel is free at once, but its target still hears "sound" at the next Update, as for
    // a sound that ended: a script waiting for a sound that an object stopped goes on.
    if (channel.request && channel.request->notifyTarget)
        stoppedTargets_.push_back(channel.request->notifyTarget);
    // Has to follow the push above, because it destroys the request that holds the target.
    FreeChannel(channel);
}

bool SoundManager::StopSound(WStringView fragment) {
    for (SoundChannel& channel : channels_) {
        if (IsPlayingMatch(channel, fragment)) {
            StopChannel(channel);
            return true;
        }
    }
    return false;
}

bool SoundManager::IsSoundPlaying(WStringView fragment) const {
    for (const SoundChannel& channel : channels_) {
        if (IsPlayingMatch(channel, fragment)) return true;
    }
    return false;
}

void SoundManager::StopLoopsNotIn(bool allSounds, const MusicWanted& currentSceneWants) {
    // With no current scene there is nothing to compare against, so only allSounds can stop loops
    // then.
    if (!allSounds && !currentSceneWants) return;
    for (SoundChannel& channel : channels_) {
        if (!channel.request || !channel.request->loop || !IsPlaying(channel)) continue;
        // allSounds is tested first, so an empty currentSceneWants is not called, which would
        // throw.
        if (allSounds || !currentSceneWants(channel.request->path)) StopChannel(channel);
    }
}

void SoundManager::Update(float) {
    std::vector<EventQueue*> stopped;
    // Swapping empties the member before any target is called. A sound stopped from inside a
    // notice is added to the fresh list and told at the next Update, and the loop below never
    // walks a vector that is growing.
    stopped.swap(stoppedTargets_);
    for (EventQueue* target : stopped) target->commandDone(u"sound");
    for (SoundChannel& channel : channels_) {
        // A paused buffer is not playing either, so without the paused test every sound held by
        // PauseAll would be taken for ended and freed.
        if (!channel.request || IsPlaying(channel) || channel.paused) continue;
        // The channel is free before the notice goes out, so that whatever the notice starts
        // finds it available.
        EventQueue* target = channel.request->notifyTarget;
        FreeChannel(channel);
        if (target) target->commandDone(u"sound");
    }
}

void SoundManager::PauseAll() {
    for (SoundChannel& channel : channels_) {
        if (!channel.buffer) continue;
        channel.buffer->Stop();
        channel.paused = true;
    }
}

void SoundManager::ResumeAll() {
    for (int i = 0; i < kChannelCount; ++i) {
        SoundChannel& channel = channels_[i];
        if (!channel.request || !channel.buffer) continue;
        // There is no Rewind here, unlike in StartChannel, so the sound goes on from where it
        // stopped.
        channel.buffer->Play(loopFlags_[i]);
        channel.paused = false;
    }
}

void SoundManager::ApplyVolumes() {
    for (SoundChannel& channel : channels_) {
        if (channel.buffer) channel.buffer->SetAttenuation(AttenuationOf(channel));
    }
}

void SoundManager::MixFrame(float dt) {
    if (mixer_ && mixer_->IsOffline()) mixer_->Advance(dt);
}

std::vector<BusySoundChannel> SoundManager::BusyChannels() const {
    std::vector<BusySoundChannel> busy;
    for (int i = 0; i < kChannelCount; ++i) {
        const SoundChannel& channel = channels_[i];
        if (!channel.request) continue;
        BusySoundChannel info;
        info.index = i;
        info.path = WString(channel.request->path.view());
        info.looping = channel.request->loop;
        info.paused = channel.paused;
        info.music = channel.music;
        info.playing = IsPlaying(channel);
        if (channel.buffer) {
            // The cast makes this a floating-point division: position 11025 at rate 22050 gives
            // 0.5 seconds.
            info.positionSeconds =
                static_cast<double>(channel.buffer->Position()) / channel.buffer->Rate();
        }
        busy.push_back(std::move(info));
    }
    return busy;
}
