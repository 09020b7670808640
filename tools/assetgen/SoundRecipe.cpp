/*
 * Turns a sound recipe into 16-bit samples. Listed voices and melody notes both become Voice
 * values in one list, which must be complete before the length is settled, since a recipe without
 * a length takes it from the latest voice end. Render then adds each voice to a shared float mix,
 * interleaved for stereo, and the finished mix is scaled and saturated into the result. A length
 * out of range returns an error and no samples.
 */
#include "SoundRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>

using nlohmann::json;

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

struct Voice {
    std::string wave = "sine";
    // An end frequency of 0 or less means no glide.
    float frequency = 440, frequencyEnd = -1;
    float start = 0, length = 0.2f;
    float attack = 0.005f, release = 0.1f;
    float gain = 0.5f, pan = 0;
    float tremolo = 0, tremoloRate = 0;  // amplitude swing and its rate in Hz
    float lowpass = 0;                   // for noise: a one-pole smoothing cut-off in Hz
    std::uint32_t seed = 1;
};

// Also reads the melody object, whose fields serve as the pattern for its notes. A missing field
// keeps the default from Voice; one of the wrong JSON type throws.
Voice ParseVoice(const json& v) {
    Voice voice;
    voice.wave = v.value("wave", voice.wave);
    voice.frequency = v.value("freq", voice.frequency);
    voice.frequencyEnd = v.value("freqEnd", voice.frequencyEnd);
    voice.start = v.value("start", voice.start);
    voice.length = v.value("length", voice.length);
    voice.attack = v.value("attack", voice.attack);
    voice.release = v.value("release", voice.release);
    voice.gain = v.value("gain", voice.gain);
    voice.pan = v.value("pan", voice.pan);
    voice.tremolo = v.value("tremolo", voice.tremolo);
    voice.tremoloRate = v.value("tremoloRate", voice.tremoloRate);
    voice.lowpass = v.value("lowpass", voice.lowpass);
    voice.seed = v.value("seed", voice.seed);
    return voice;
}

// "C4", "F#3", "Bb5" to Hz; 0 for a rest ("-") or anything unreadable.
float NoteFrequency(const std::string& name) {
    if (name.empty() || name == "-") return 0;
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = semitones[letter - 'A'];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#')
        ++semitone, ++i;
    else if (i < name.size() && name[i] == 'b')
        --semitone, ++i;
    // The octave is a single digit, and whatever follows it is ignored.
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    const int octave = name[i] - '0';
    // Puts A4 at 5 * 12 + 9 = 69, the 440 Hz reference, and C4 at 60, about 261.6 Hz. A flat may
    // cross the octave: Cb4 is 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Takes the phase in cycles, of which only the fraction counts. Noise ignores the phase and draws
// the next random number; an unknown wave name sounds as a sine.
float Oscillator(const std::string& wave, float phase, std::minstd_rand& random) {
    const float p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5f ? 0.6f : -0.6f;
    if (wave == "triangle") return 4 * std::abs(p - 0.5f) - 1;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "noise") return std::uniform_real_distribution<float>(-1, 1)(random);
    return std::sin(kTwoPi * p);
}

void Render(const Voice& v, int rate, int channels, float totalLength, bool loop,
            std::vector<float>& mix) {
    // Each voice has its own generator, so its noise doesn't change when other voices are added or
    // reordered.
    std::minstd_rand random(v.seed);
    const int frames = int(mix.size()) / channels;
    // Start and length in frames, kept within the sound: a loop wraps a late start around, and no
    // voice runs longer than the whole sound (in a loop it would otherwise wrap onto itself).
    double start = double(v.start) * rate;
    if (loop && frames > 0) start = std::fmod(start, double(frames));
    const int first = int(std::clamp(start, 0.0, double(frames)));
    const int count = int(std::clamp(double(v.length) * rate, 0.0, double(frames)));
    const float endFrequency = v.frequencyEnd > 0 ? v.frequencyEnd : v.frequency;
    float tremoloRate = v.tremoloRate;
    // Without whole cycles the volume would jump at the loop point. 0.3 Hz over 4 seconds is 1.2
    // cycles, rounded to 1, so the rate becomes 0.25 Hz; the least is one cycle.
    if (loop && tremoloRate > 0 && totalLength > 0)  // whole cycles over the loop
        tremoloRate = std::max(1.0f, std::round(tremoloRate * totalLength)) / totalLength;
    // The share of the gap to the new sample closed at each step; 1 lets the wave through
    // unchanged. The filter applies to every wave, not just noise.
    const float smoothing = v.lowpass > 0 ? 1 - std::exp(-kTwoPi * v.lowpass / rate) : 1;
    float phase = 0, filtered = 0;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / rate;
        const float k = count > 1 ? float(i) / (count - 1) : 0;
        // Adding up the phase step by step keeps the wave unbroken while the frequency glides; k
        // runs from 0 at the first frame to 1 at the last.
        phase += (v.frequency + (endFrequency - v.frequency) * k) / rate;
        float s = Oscillator(v.wave, phase, random);
        filtered += (s - filtered) * smoothing;
        s = filtered;
        float envelope = 1;
        if (v.attack > 0 && t < v.attack) envelope = t / v.attack;
        // Counts to the voice's own end, even when the sound stops sooner. With length 0.2 and
        // release 0.1, the envelope at 0.15 is 0.5. Taking the smaller value lets attack and
        // release overlap.
        const float untilEnd = v.length - t;
        if (v.release > 0 && untilEnd < v.release)
            envelope = std::min(envelope, untilEnd / v.release);
        if (v.tremolo > 0)
            envelope *= 1 - v.tremolo * 0.5f * (1 + std::sin(kTwoPi * tremoloRate * (v.start + t)));
        const float value = s * envelope * v.gain;
        int frame = first + i;
        // In a loop, a tail past the end is mixed into the beginning.
        if (loop)
            frame %= std::max(frames, 1);
        else if (frame >= frames)
            break;
        if (channels == 1) {
            mix[frame] += value;
        } else {
            // Panning only lowers the far side: 0.5 gives left 0.5 and right 1. Pan belongs within
            // -1..1, as beyond it one side turns negative.
            mix[frame * 2] += value * std::min(1.0f, 1 - v.pan);
            mix[frame * 2 + 1] += value * std::min(1.0f, 1 + v.pan);
        }
    }
}

}  // namespace

SoundResult SynthesiseSound(const json& recipe) {
    SoundResult result;
    result.rate = std::clamp(recipe.value("rate", 22050), 8000, 48000);
    // Any channel count but 2 gives mono.
    result.channels = recipe.value("channels", 1) == 2 ? 2 : 1;
    const bool loop = recipe.value("loop", false);
    std::vector<Voice> voices;
    for (const json& v : recipe.value("voices", json::array())) voices.push_back(ParseVoice(v));
    if (recipe.contains("melody")) {
        const json& m = recipe["melody"];
        // Seconds per beat: tempo 120 gives 0.5. The floor of 1 prevents a division by zero.
        const float beat = 60.0f / std::max(m.value("tempo", 100.0f), 1.0f);
        Voice base = ParseVoice(m);
        float at = m.value("start", 0.0f);
        for (const json& note : m.value("notes", json::array())) {
            // ["C4", beats] or "C4" (one beat)
            const std::string name =
                note.is_array() ? note[0].get<std::string>() : note.get<std::string>();
            const float beats = note.is_array() && note.size() > 1 ? note[1].get<float>() : 1.0f;
            const float frequency = NoteFrequency(name);
            if (frequency > 0) {
                Voice v = base;
                v.frequency = frequency;
                // Clears a glide set on the melody, so each note holds its pitch.
                v.frequencyEnd = -1;
                v.start = at;
                // Legato shortens the sound but not the step to the next note: one beat at tempo
                // 120 sounds for 0.45 of its 0.5 seconds.
                v.length = beats * beat * m.value("legato", 0.9f);
                voices.push_back(v);
            }
            // Rests and unreadable names add no voice but still take up their beats.
            at += beats * beat;
        }
    }
    float length = recipe.value("length", 0.0f);
    if (length <= 0)
        for (const Voice& v : voices) length = std::max(length, v.start + v.length);
    // The upper limit also bounds the mix buffer allocated below.
    if (length <= 0 || length > 600) {
        result.error = "the sound needs a \"length\" of 0..600 seconds or voices that give one";
        return result;
    }
    const int frames = int(length * result.rate);
    std::vector<float> mix(std::size_t(frames) * result.channels, 0.0f);
    for (const Voice& v : voices) Render(v, result.rate, result.channels, length, loop, mix);
    const float volume = recipe.value("volume", 1.0f);
    result.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)  // soft saturation keeps loud mixes round
        result.samples[i] = static_cast<std::int16_t>(std::tanh(mix[i] * volume) * 32000.0f);
    return result;
}
