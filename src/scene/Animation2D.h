#pragma once
// A picture whose frames are a numbered sequence of files ("fire05.png", "fire06.png", ...)
// played at a fixed rate: started by a click, by the interval, continuously or by the commands
// play and playa, in increments, looping, back and forth, hiding itself or staying on its last
// frame when done, with the object's sound started at a chosen frame. It tells its notify target
// "play" when it has finished (or finished an increment).
#include <memory>
#include <vector>

#include "scene/AnimationSequencer.h"
#include "scene/Object2D.h"

class Animation2D : public Object2D, private AnimationHost {
public:
    Animation2D();
    ~Animation2D() override;

    // The picture update (fade, scroll), then the frame and interval timers.
    void Update(float elapsed) override;
    void Click() override;
    void CopyFrom(const SceneObject& other) override;
    // The picture's record, then the '2DSP' chunk; loading ends with a rewind.
    void Save(RecordVisitor& out) override;
    void Load(RecordVisitor& in) override;
    // Disabling also forgets the notify target: an animation of a scene that was left never tells.
    void SetEnabled(bool enable) override;
    // Loads the frame sequence that begins with the file named by `path`.
    bool LoadImage(WStringView path) override;
    void ReleaseImage() override;
    // The frames' textures do not survive a device reset: they are released before it and
    // loaded again after it, and the picture shown (a frame, or none at all) stays as it was.
    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;

    // What play and playa call.
    void Start() { sequencer.Start(*this); }
    void Rewind() { sequencer.Rewind(*this); }
    void Advance() { sequencer.Advance(*this); }
    // Shows the current frame (the picture stays as it is when there is no such frame).
    void ShowFrame() { ShowFrame(sequencer.currentFrame); }

    struct Frame {
        SharedPicture tiles;
        std::int16_t number = 0;
    };

    std::vector<Frame> frames;
    AnimationSequencer sequencer;

private:
    void VisitAnimationChunk(RecordVisitor& v);

    void ShowFrame(std::int16_t frame) override;
    void ShowNoPicture() override { tiles = nullptr; }
    std::int16_t SoundStartFrame() const override { return soundStartFrame; }
    void RestartSound() override;
    void SoundFrameReached(bool playWanted) override;
    void NotifyPlayDone() override;

    bool reloadAfterReset_ = false;
    int shownFrameBeforeReset_ = -1;  // the frame `tiles` showed; -1 for no picture
};
