/*
 * Decides which frame shows and when the next one comes. While playing, Tick runs the frame timer
 * and calls Advance; otherwise it runs the interval timer and calls Start. Advance moves one
 * frame, then deals with sound, increments, the two ends of the sequence and finishing, in that
 * order, each stage working on the frame and play state left by the one before. Pictures, sounds
 * and notices go through the host.
 */
#include "scene/AnimationSequencer.h"

#include <limits>

namespace {
constexpr std::int16_t kStopped = static_cast<std::int16_t>(PlayState::Stopped);
constexpr std::int16_t kForward = static_cast<std::int16_t>(PlayState::Forward);
constexpr std::int16_t kBackward = static_cast<std::int16_t>(PlayState::Backward);
constexpr std::int16_t kFinished = static_cast<std::int16_t>(PlayState::Finished);
}  // namespace

bool AnimationSequencer::IsPlaying() const {
    return playState == kForward || playState == kBackward;
}

// A rate of 0 or less never advances instead of dividing by zero.
float AnimationSequencer::FramePeriod() const {
    // Infinity less an elapsed time is still infinity, so the frame timer does not run out.
    return framesPerSecond > 0 ? 1.0f / framesPerSecond : std::numeric_limits<float>::infinity();
}

void AnimationSequencer::Rewind(AnimationHost& host) {
    currentFrame = startFrame > 0 ? startFrame : 0;
    intervalTimer = playInterval;
    incrementCount = 0;
    loopsDone = 0;
    playState = kStopped;
    frameTimer = FramePeriod();
    host.ShowFrame(currentFrame);
    // A continuous animation starts itself here without Start, unless it is to begin switched off;
    // then it waits without a picture for a Start.
    if (Has(kPlayContinuously)) {
        if (Has(kStartWithAnimationOff)) {
            host.ShowNoPicture();
        } else {
            playState = kForward;
        }
    }
}

// Keeps the current frame, so play continues from where it stood; an incremental play also keeps
// the direction in which it last stopped.
void AnimationSequencer::Start(AnimationHost& host) {
    intervalTimer = playInterval;
    incrementCount = 0;
    loopsDone = 0;
    playState = Has(kPlayIncrementally) ? resumeDirection : kForward;
    // Advance tests the sound's frame only after moving, so a play that begins on that frame needs
    // its sound started here.
    if (currentFrame == host.SoundStartFrame()) host.RestartSound();
}

void AnimationSequencer::Click(AnimationHost& host) {
    if ((playState == kFinished && Has(kOnlyPlayOnce)) || !Has(kPlayWhenClicked)) return;
    if (Has(kPlayContinuously) && IsPlaying()) {
        // A click stops a continuous animation on its start frame.
        Rewind(host);
        // Rewind may have set a continuous animation playing again.
        playState = kStopped;
        return;
    }
    if (playState == kForward) return;
    // From the last frame the next step would already pass the end, so the play begins again at 0.
    if (Has(kStayOnLastFrame) && currentFrame == frameCount - 1) {
        currentFrame = 0;
        host.ShowFrame(currentFrame);
    }
    Start(host);
}

void AnimationSequencer::Tick(AnimationHost& host, float dt) {
    if (IsPlaying()) {
        if (frameTimer > 0) frameTimer -= dt;
        if (frameTimer <= 0) {
            // The full period is set again and overshoot is dropped: at 10 frames a second an
            // update of 0.35 seconds still moves one frame, not three.
            frameTimer = FramePeriod();
            Advance(host);
        }
        // The interval timer stands still during play. Start reloads it, so the interval is
        // counted from the end of a play.
        return;
    }
    if (Has(kPlayAtInterval) && intervalTimer > 0) {
        intervalTimer -= dt;
        if (intervalTimer <= 0) Start(host);
    }
}

void AnimationSequencer::Finish() {
    playState = kFinished;
}

void AnimationSequencer::Advance(AnimationHost& host) {
    currentFrame = static_cast<std::int16_t>(currentFrame + (playState == kBackward ? -1 : 1));

    if (currentFrame == host.SoundStartFrame()) {
        // The direction settings 1 and 2 equal the Forward and Backward play states, so they
        // compare directly.
        const bool directionMatches = soundDirection == 0 || soundDirection == playState;
        host.SoundFrameReached(directionMatches);
    }

    if (Has(kPlayIncrementally)) {
        ++incrementCount;
        if (incrementCount == framesPerIncrement) {
            // The direction is saved before the stop overwrites it. The code below then sees
            // Stopped and turns resumeDirection instead of playState, so a turn at either end
            // takes effect on the next Start.
            resumeDirection = playState;
            playState = kStopped;
            host.NotifyPlayDone();
        }
    }

    // A frame beyond the sequence (a start frame past the last one, or no frames at all) counts
    // as past the end, and one below it as before the start, so that every play ends.
    if (currentFrame >= frameCount) {
        if (Has(kReverseWhenDone)) {
            // The last frame has just been shown, so play turns to the one before it: with 5
            // frames, 4 is followed by 3. With a single frame this gives -1, which the check for
            // the start handles.
            currentFrame = static_cast<std::int16_t>(frameCount - 2);
            if (playState != kStopped) {
                playState = kBackward;
            } else {
                resumeDirection = kBackward;
            }
        } else {
            currentFrame = 0;
            if (!Has(kPlayContinuously)) {
                if (Has(kLoopAnimation)) {
                    ++loopsDone;
                    if (loopsDone == loopCount) Finish();
                } else {
                    Finish();
                }
            }
        }
    }

    if (currentFrame < 0 || (currentFrame == 0 && Has(kPlayIncrementally))) {
        currentFrame = 0;
        if (Has(kPlayContinuously)) {
            // Frame 0 has just been shown on the way back, so play goes on with 1. Without
            // increments, 3 frames run 0, 1, 2, 1, 0, 1, 2.
            currentFrame = 1;
            playState = kForward;
        } else if (Has(kLoopAnimation)) {
            ++loopsDone;
            if (loopsDone == loopCount) {
                Finish();
            } else {
                currentFrame = 1;
                if (playState != kStopped) {
                    playState = kForward;
                } else {
                    resumeDirection = kForward;
                }
            }
        } else {
            Finish();
        }
    }

    if (playState == kFinished) {
        resumeDirection = kForward;
        if (Has(kHideWhenDone)) {
            host.ShowNoPicture();
            // With -1 the ShowFrame at the end leaves the picture off, and the next play's first
            // step lands on frame 0.
            currentFrame = -1;
        }
        // Comes after hiding, so with both flags set the last frame is shown after all.
        if (Has(kStayOnLastFrame)) currentFrame = static_cast<std::int16_t>(frameCount - 1);
        host.NotifyPlayDone();
    }

    host.ShowFrame(currentFrame);
}
