#pragma once
// The frame sequencing of a 2D animation as a state machine: which frame shows, when the next
// one comes, looping, reversing, increments, the sound at its start frame and the completion
// notice. The animation object plays the host: it shows the frames, plays the sound and tells
// its notify target.
#include <cstdint>

enum AnimationFlag : std::uint32_t {
    kPlayWhenClicked = 0x001,
    kPlayContinuously = 0x002,
    kPlayAtInterval = 0x004,
    kPlayIncrementally = 0x008,
    kStartWithAnimationOff = 0x010,  // continuous animations only
    kLoopAnimation = 0x020,
    kReverseWhenDone = 0x040,
    kOnlyPlayOnce = 0x080,
    kHideWhenDone = 0x100,
    kStayOnLastFrame = 0x200,
};

enum class PlayState : std::int16_t { Stopped = 0, Forward = 1, Backward = 2, Finished = 3 };
// Which direction of play starts the sound at its start frame.
enum class SoundDirection : std::int16_t { Both = 0, ForwardOnly = 1, ReverseOnly = 2 };

class AnimationHost {
public:
    virtual ~AnimationHost() = default;
    // Shows the frame numbered `frame`; a number without a frame leaves the picture as it is.
    virtual void ShowFrame(std::int16_t frame) = 0;
    // Shows no picture at all.
    virtual void ShowNoPicture() = 0;
    // The frame at which the object's sound belongs (its start frame).
    virtual std::int16_t SoundStartFrame() const = 0;
    // `Start` on the sound's frame: the sound starts over.
    virtual void RestartSound() = 0;
    // Playing reached the sound's frame: a sound that does not loop stops first; then, when
    // `playWanted`, the sound plays unless it is already playing.
    virtual void SoundFrameReached(bool playWanted) = 0;
    // The animation (or one increment of it) has ended: tell and forget the notify target.
    virtual void NotifyPlayDone() = 0;
};

class AnimationSequencer {
public:
    // Settings, as stored.
    std::uint32_t flags = kPlayWhenClicked;
    float framesPerSecond = 10.0f;
    float playInterval = 5.0f;  // seconds
    std::int16_t loopCount = 1;
    std::int16_t framesPerIncrement = 1;
    std::int16_t startFrame = 0;
    std::int16_t soundDirection = 0;  // SoundDirection

    // Run-time state.
    std::int16_t frameCount = 0;
    std::int16_t currentFrame = 0;  // -1 after "Hide when done"
    float frameTimer = 0;
    float intervalTimer = 0;
    std::int16_t incrementCount = 0;
    std::int16_t loopsDone = 0;
    std::int16_t playState = 0;        // PlayState
    std::int16_t resumeDirection = 1;  // Forward or Backward

    bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }
    bool IsPlaying() const;

    void Rewind(AnimationHost& host);
    void Start(AnimationHost& host);
    void Click(AnimationHost& host);
    // The frame and interval timers of one update.
    void Tick(AnimationHost& host, float dt);
    void Advance(AnimationHost& host);

private:
    float FramePeriod() const;
    void Finish();
};
