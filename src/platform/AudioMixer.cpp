/*
 * Mixes playing sounds into 16-bit stereo, for a sound device or offline. An AudioBuffer holds
 * converted samples and its own play state; it registers with the mixer on construction and leaves
 * on destruction. With a device, SDL calls DeviceCallback on its own thread, which reaches
 * MixUnlocked; offline, Advance mixes as many frames as the requested time needs and passes them
 * to the recorder if there is one. The callback and the game share the buffer list and play state,
 * so methods that touch these while the device runs take the Lock.
 */
#include "platform/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioConvert.h"
#include "platform/AudioWavWriter.h"
#include "platform/QuietSoundLibrary.h"
#include "platform/Trace.h"

namespace {

constexpr std::int32_t kUnityGain = 1 << 15;     // Q15
constexpr std::int32_t kHalfGainStep = 1 << 14;  // rounds each scaled sample to the nearest
constexpr std::size_t kBlockFrames = 512;        // frames mixed per pass over the buffers
constexpr Uint16 kDeviceFrames = 512;            // about 23 ms at the mix rate

// An attenuation of -600, if within the limits, is a factor of 10^(-0.3), about 0.5012, and
// becomes 16423 of 32768.
std::int32_t GainQ15(std::int32_t hundredthsOfDb) {
    return static_cast<std::int32_t>(std::lround(GainForAttenuation(hundredthsOfDb) * kUnityGain));
}

}  // namespace

double GainForAttenuation(std::int32_t hundredthsOfDb) {
    const std::int32_t a = std::clamp(hundredthsOfDb, kSilentAttenuation, kFullLevelAttenuation);
    // The lower limit gives an exact zero rather than a tiny factor, so MixOne can skip the
    // samples.
    if (a == kSilentAttenuation) return 0.0;
    return std::pow(10.0, a / 2000.0);
}

// Holds the device lock, so that the callback never sees a buffer half changed. Offline there
// is no second thread and nothing to hold.
class AudioMixer::Lock {
public:
    // A buffer whose mixer is gone passes null and locks nothing.
    explicit Lock(const AudioMixer* mixer) : device_(mixer ? mixer->device_ : 0) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

AudioBuffer::AudioBuffer(AudioMixer* mixer, std::vector<std::int16_t> samples)
    : mixer_(mixer),
      samples_(std::move(samples)),
      frames_(static_cast<std::uint32_t>(samples_.size() / kMixChannels)),
      gain_(kUnityGain) {
    // Runs after the members are set, since from here on the callback can see this buffer.
    mixer_->Attach(this);
}

AudioBuffer::~AudioBuffer() {
    if (mixer_) mixer_->Detach(this);
}

void AudioBuffer::Play(bool looping) {
    AudioMixer::Lock lock(mixer_);
    looping_ = looping;
    // A stopped sound resumes where it was, as Stop keeps the position; a playing one merely
    // changes its looping.
    if (position_ >= frames_) {
        if (!looping) return;  // a one-shot at its end has nothing left to play
        position_ = 0;
    }
    playing_ = true;
}

void AudioBuffer::Stop() {
    AudioMixer::Lock lock(mixer_);
    playing_ = false;
}

void AudioBuffer::Rewind() {
    AudioMixer::Lock lock(mixer_);
    position_ = 0;
}

void AudioBuffer::SetAttenuation(std::int32_t hundredthsOfDb) {
    const std::int32_t gain = GainQ15(hundredthsOfDb);
    AudioMixer::Lock lock(mixer_);
    gain_ = gain;
}

bool AudioBuffer::IsPlaying() const {
    AudioMixer::Lock lock(mixer_);
    return playing_;
}

bool AudioBuffer::IsLooping() const {
    AudioMixer::Lock lock(mixer_);
    return playing_ && looping_;
}

std::uint32_t AudioBuffer::Position() const {
    AudioMixer::Lock lock(mixer_);
    return position_;
}

int AudioBuffer::Rate() const {
    return mixer_ ? mixer_->Rate() : kMixRate;
}

AudioMixer::AudioMixer(int rate) : rate_(rate) {}

std::unique_ptr<AudioMixer> AudioMixer::Open(const AudioOutput& output) {
    switch (output.kind) {
        case AudioOutput::Kind::None:
            Trace(u"No sound output requested");
            return nullptr;
        case AudioOutput::Kind::Offline: {
            if (output.mixRate < 1000 || output.mixRate > 200000) return nullptr;
            std::unique_ptr<AudioMixer> mixer(new AudioMixer(output.mixRate));
            if (!output.recordFile.empty()) {
                mixer->recorder_ = std::make_unique<WavFileWriter>();
                if (!mixer->recorder_->Open(output.recordFile, output.mixRate, kMixChannels)) {
                    Trace(u"Cannot write the sound file %s",
                          Utf8ToUtf16(output.recordFile.string()));
                    return nullptr;
                }
            }
            return mixer;
        }
        case AudioOutput::Kind::Device:
            break;
    }
    // SDL chooses its driver during the audio initialisation below, so the hint must be set before
    // it.
    if (!output.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, output.driver.c_str());
    RouteSoundLibraryMessagesToTrace();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Trace(u"Sound device failed: %s", Utf8ToUtf16(SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<AudioMixer> mixer(new AudioMixer(kMixRate));
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = kDeviceFrames;
    want.callback = &AudioMixer::DeviceCallback;
    // The raw pointer stays valid when the unique_ptr is returned, because the mixer itself does
    // not move. The destructor closes the device before the memory goes.
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer->device_ == 0) {
        Trace(u"Sound device failed: %s", Utf8ToUtf16(SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; callbacks begin here, once device_ is set.
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
}

AudioMixer::~AudioMixer() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // the callback has ended when this returns
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Buffers may outlive the mixer. With a null mixer_ they lock nothing, report kMixRate and
    // skip Detach when destroyed.
    for (AudioBuffer* buffer : buffers_) buffer->mixer_ = nullptr;
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const PcmFormat& format,
                                                      std::span<const std::uint8_t> samples) {
    const std::uint64_t maxFrames = static_cast<std::uint64_t>(rate_) * kMaxSoundSeconds;
    auto converted = ConvertToMixFormat(format, samples, rate_, maxFrames);
    if (!converted) return nullptr;
    return std::unique_ptr<AudioBuffer>(new AudioBuffer(this, std::move(*converted)));
}

void AudioMixer::Attach(AudioBuffer* buffer) {
    // push_back may move the list's storage, which must not happen while the callback walks it.
    Lock lock(this);
    buffers_.push_back(buffer);
}

void AudioMixer::Detach(AudioBuffer* buffer) {
    Lock lock(this);
    std::erase(buffers_, buffer);
}

void AudioMixer::Advance(double seconds) {
    // Written as !(seconds > 0) so that a NaN is refused as well.
    if (!IsOffline() || !(seconds > 0)) return;
    requestedSeconds_ += std::min(seconds, static_cast<double>(kMaxSoundSeconds));
    // Rounding the running total keeps errors from adding up: at 44100, 16 steps of 1/64 s are
    // 689.0625 frames each and reach 11025, where rounding each step would give 11024.
    const auto target = static_cast<std::uint64_t>(std::llround(requestedSeconds_ * rate_));
    std::int16_t block[kBlockFrames * kMixChannels];
    while (mixedFrames_ < target) {
        const std::size_t frames =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBlockFrames, target - mixedFrames_));
        const std::span<std::int16_t> out(block, frames * kMixChannels);
        Mix(out);
        if (recorder_ && !recorder_->Write(out)) recordingFailed_ = true;
        mixedFrames_ += frames;
    }
}

bool AudioMixer::FinishRecording() {
    // Once closed, the recorder is gone and a repeated call returns the remembered result.
    if (!recorder_) return !recordingFailed_;
    if (!recorder_->Close()) recordingFailed_ = true;
    recorder_.reset();
    return !recordingFailed_;
}

void AudioMixer::Mix(std::span<std::int16_t> out) {
    Lock lock(this);
    MixUnlocked(out);
}

void AudioMixer::DeviceCallback(void* mixer, std::uint8_t* stream, int length) {
    // SDL holds the device lock while it calls back.
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    static_cast<AudioMixer*>(mixer)->MixUnlocked(
        std::span<std::int16_t>(samples, static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

namespace {

// Adds frames of one playing buffer to the sums and moves it on; a one-shot that reaches its
// last frame stops, a looping one starts again at 0.
void MixOne(const std::int16_t* samples, std::uint32_t length, std::int32_t gain,
            std::uint32_t& position, bool& playing, bool looping, std::int32_t* sums,
            std::size_t frames) {
    // Needs position < length on entry, or the subtraction would wrap or n would stay 0 without
    // end. Play and the checks below keep this, and CreateBuffer yields no empty buffer, since one
    // input frame gives at least one output frame.
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = std::min<std::size_t>(frames - done, length - position);
        // A silent sound still moves on, so raising its level later finds it as far along as if it
        // had been heard.
        if (gain != 0) {
            const std::int16_t* from = samples + std::size_t{position} * kMixChannels;
            std::int32_t* to = sums + done * kMixChannels;
            // With gain 16384 a sample of 1001 gives 500.5, which the added half step turns into
            // 501. At unity gain the product reaches 2^30 in size and fits 32 bits.
            for (std::size_t i = 0; i < n * kMixChannels; ++i)
                to[i] += (from[i] * gain + kHalfGainStep) >> 15;
        }
        position += static_cast<std::uint32_t>(n);
        done += n;
        if (position == length) {
            // The position stays at length, so Play(false) does nothing until Rewind.
            if (!looping) {
                playing = false;
                return;
            }
            position = 0;
        }
    }
}

}  // namespace

void AudioMixer::MixUnlocked(std::span<std::int16_t> out) {
    std::int32_t sums[kBlockFrames * kMixChannels];
    // sums holds 512 frames, so a longer request is mixed in several passes, each carrying on from
    // the positions the last one left.
    for (std::size_t start = 0; start < out.size(); start += kBlockFrames * kMixChannels) {
        const std::size_t count = std::min(out.size() - start, kBlockFrames * kMixChannels);
        std::fill_n(sums, count, 0);
        for (AudioBuffer* b : buffers_) {
            if (b->playing_) {
                MixOne(b->samples_.data(), b->frames_, b->gain_, b->position_, b->playing_,
                       b->looping_, sums, count / kMixChannels);
            }
        }
        // Limited after summing: 20000 + 20000 - 15000 comes out as 25000, which clamping after
        // each sound would turn into 17767.
        for (std::size_t i = 0; i < count; ++i)
            out[start + i] = static_cast<std::int16_t>(std::clamp(sums[i], -32768, 32767));
    }
}
