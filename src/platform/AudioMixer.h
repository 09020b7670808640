#pragma once
// The mixer behind the sound channels. Every playing sound is one AudioBuffer held whole in the
// mix format (16-bit stereo at the mix rate) with its own position, loop flag, play flag and
// attenuation. The mixer runs either on SDL's audio device, whose callback mixes under the
// device lock, or offline: the frame loop asks for exactly each frame's time of sound, which goes
// to a WAV file or nowhere, so that a sound ends at the same frame on every run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class WavFileWriter;

// The mix format: 22050 frames per second, 16-bit signed, stereo, interleaved left, right.
inline constexpr int kMixRate = 22050;
inline constexpr int kMixChannels = 2;

// Attenuations are hundredths of a decibel, 0 (full level) down to -10000 (silence).
inline constexpr std::int32_t kFullLevelAttenuation = 0;
inline constexpr std::int32_t kSilentAttenuation = -10000;

// The linear gain 10^(a/2000) of an attenuation, clamped to the range above; -10000 is exactly 0.
double GainForAttenuation(std::int32_t hundredthsOfDb);

// The layout of PCM sample bytes as a sound file stores them.
struct PcmFormat {
    std::uint16_t channels = 0;       // 1 or 2
    std::uint32_t sampleRate = 0;     // frames per second, 100 to 200000
    std::uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)

    std::uint32_t BytesPerFrame() const { return channels * (bitsPerSample / 8u); }
    bool IsPlayable() const;
};

// Where the mixed sound goes.
struct AudioOutput {
    enum class Kind {
        Device,   // the default SDL audio device
        Offline,  // mixed on request (AudioMixer::Advance), into recordFile or nowhere
        None,     // no sound at all: opening fails
    };
    Kind kind = Kind::Device;
    std::filesystem::path recordFile;  // Offline only; empty writes nowhere
    int mixRate = kMixRate;            // Offline only; the device always mixes at kMixRate
    std::string driver;                // Device only: an SDL audio driver name; empty = default
};

class AudioMixer;

// One sound in the mix format. It belongs to the mixer that made it and goes before it (one left
// behind when its mixer goes is no longer mixed).
class AudioBuffer {
public:
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
    ~AudioBuffer();  // leaves the mix

    // Plays from the current position; looping starts again at 0 after the last frame.
    void Play(bool looping);
    // Stops and keeps the position, so that Play continues from there.
    void Stop();
    void Rewind();
    void SetAttenuation(std::int32_t hundredthsOfDb);

    bool IsPlaying() const;          // a one-shot stops by itself after its last frame
    bool IsLooping() const;          // playing and looping
    std::uint32_t Position() const;  // frames played since the start (or the last loop)
    std::uint32_t Length() const { return frames_; }
    int Rate() const;

private:
    friend class AudioMixer;
    AudioBuffer(AudioMixer* mixer, std::vector<std::int16_t> samples);

    AudioMixer* mixer_;
    std::vector<std::int16_t> samples_;  // interleaved stereo
    std::uint32_t frames_;
    // Changed under the mixer's lock only.
    std::uint32_t position_ = 0;
    std::int32_t gain_;  // Q15: 32768 is full level
    bool playing_ = false;
    bool looping_ = false;
};

class AudioMixer {
public:
    // Null, with the reason traced, when the output cannot open (or is None).
    static std::unique_ptr<AudioMixer> Open(const AudioOutput& output);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    int Rate() const { return rate_; }
    bool IsOffline() const { return device_ == 0; }

    // Converts the samples once into the mix format. Null when the format is not playable, the
    // bytes hold no whole frame, the sound would be longer than kMaxSoundSeconds or the
    // conversion fails.
    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format,
                                              std::span<const std::uint8_t> samples);
    static constexpr int kMaxSoundSeconds = 30 * 60;

    // Offline: mixes the frames that bring the mixed time up to the sum of every call's seconds
    // (rounded to whole frames, so nothing drifts) and writes them to the record file.
    void Advance(double seconds);
    std::uint64_t MixedFrames() const { return mixedFrames_; }
    // Offline with a record file: writes the file's sizes and closes it. False when any write or
    // the close failed (a full disk), so that the run can say so; later mixing goes nowhere.
    bool FinishRecording();

    // Mixes out.size() / 2 frames of every playing buffer into out, saturating, and moves the
    // buffers on. The device callback calls it; offline output and tests call it directly.
    void Mix(std::span<std::int16_t> out);

private:
    friend class AudioBuffer;
    class Lock;
    explicit AudioMixer(int rate);
    static void DeviceCallback(void* mixer, std::uint8_t* stream, int length);
    void MixUnlocked(std::span<std::int16_t> out);
    void Attach(AudioBuffer* buffer);
    void Detach(AudioBuffer* buffer);

    int rate_;
    std::uint32_t device_ = 0;  // SDL audio device id; 0 offline
    std::vector<AudioBuffer*> buffers_;
    std::unique_ptr<WavFileWriter> recorder_;
    bool recordingFailed_ = false;
    double requestedSeconds_ = 0;
    std::uint64_t mixedFrames_ = 0;
};
