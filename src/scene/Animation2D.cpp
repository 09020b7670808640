/*
 * Loads a numbered run of image files into `frames` and points `tiles` at the one to show. Update
 * and Click pass control to the sequencer, which calls back through the AnimationHost methods to
 * change the picture, handle the sound and report the end. `tiles` only borrows a picture that
 * `frames` holds, so a reset has to remember the frame by its index. Settings are saved and
 * loaded; the run-time state is rebuilt by Rewind.
 */
#include "scene/Animation2D.h"

#include "audio/SoundManager.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/SceneObjectFactory.h"
#include "scene/SceneServices.h"

namespace {

const SceneKindRegistration<Animation2D> kRegistration(kTagAnimation2D);

constexpr std::size_t kExtensionLength = 4;  // ".png"
constexpr int kLastFileNumber = 99;          // two digits

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

// No frames exist yet, so this rewind shows nothing; it sets the timers from the default settings.
Animation2D::Animation2D() {
    kind = kTagAnimation2D;
    Rewind();
}

Animation2D::~Animation2D() {
    ReleaseImage();
}

// Expects `frames` to be empty, because pictures are appended while the count restarts at 0.
// Returns whether at least one frame was loaded.
bool Animation2D::LoadImage(WStringView path) {
    sequencer.frameCount = 0;
    WString file(path);
    // The frame number is the two digits before the extension. A name without them is a
    // sequence of one frame.
    const bool numbered = file.size() >= kExtensionLength + 2 &&
                          IsDigit(file[file.size() - kExtensionLength - 2]) &&
                          IsDigit(file[file.size() - kExtensionLength - 1]);
    // For "fire05.png", ten characters long, the digits start at 10 - 4 - 2 = 4 and the number is
    // 5. The loop then tries "fire06.png" and so on.
    const std::size_t digits = numbered ? file.size() - kExtensionLength - 2 : 0;
    int number = numbered ? (file[digits] - u'0') * 10 + (file[digits + 1] - u'0') : 0;
    while (true) {
        SharedPicture frame = LoadTileSet(file);
        // The first file that does not load ends the sequence, so files after a gap in the
        // numbering are not reached.
        if (!frame) break;
        // The first frame supplies the object's image information and is the picture shown after
        // loading.
        if (frames.empty()) {
            ApplyImageInfo(frame->info());
            tiles = frame.get();
        }
        frames.push_back({std::move(frame), sequencer.frameCount});
        ++sequencer.frameCount;
        // Two digits end the sequence at 99: a third would not fit the name.
        if (!numbered || ++number > kLastFileNumber) break;
        const WString text = FormatWide(u"%02d", {number});
        file[digits] = text[0];
        file[digits + 1] = text[1];
    }
    // A first frame that reads but does not decode still tells its size.
    if (frames.empty()) ReadImageInfo(path);
    return sequencer.frameCount > 0;
}

void Animation2D::ReleaseImage() {
    frames.clear();
    sequencer.frameCount = 0;
    Object2D::ReleaseImage();
}

void Animation2D::ReleaseDeviceObjects() {
    // A second release before the restore finds `frames` already empty. Searching again would
    // replace the remembered frame with -1, so the first result is kept.
    if (!reloadAfterReset_) {
        shownFrameBeforeReset_ = -1;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].tiles.get() == tiles) shownFrameBeforeReset_ = static_cast<int>(i);
        }
    }
    reloadAfterReset_ = reloadAfterReset_ || !frames.empty();
    ReleaseImage();
}

// Does nothing unless a release dropped frames. LoadImage leaves the first frame showing, so the
// remembered one is put back afterwards; the picture is null if there was none or the reload
// brought fewer frames. The sequencer's current frame and timers are not touched, so play goes on
// from where it was.
void Animation2D::RestoreDeviceObjects() {
    if (!reloadAfterReset_) return;
    reloadAfterReset_ = false;
    LoadImage(name.view());
    const auto shown = static_cast<std::size_t>(shownFrameBeforeReset_);
    tiles =
        shownFrameBeforeReset_ >= 0 && shown < frames.size() ? frames[shown].tiles.get() : nullptr;
}

void Animation2D::ShowFrame(std::int16_t frame) {
    // The range check also covers -1, the current frame of an animation that hid itself, so its
    // picture stays off.
    if (frame >= 0 && static_cast<std::size_t>(frame) < frames.size())
        tiles = frames[frame].tiles.get();
}

void Animation2D::Update(float elapsed) {
    Object2D::Update(elapsed);
    sequencer.Tick(*this, elapsed);
}

void Animation2D::Click() {
    sequencer.Click(*this);
}

void Animation2D::SetEnabled(bool enable) {
    Object2D::SetEnabled(enable);
    if (!enable) notifyTarget = nullptr;
}

void Animation2D::RestartSound() {
    if (!g_soundManager || soundFile.empty()) return;
    // Stopped first, so that a sound still playing begins again from its start.
    g_soundManager->StopSound(soundFile);
    g_soundManager->PlaySound(soundFile, soundLoop, nullptr);
}

void Animation2D::SoundFrameReached(bool playWanted) {
    if (!g_soundManager || soundFile.empty()) return;
    if (!soundLoop) g_soundManager->StopSound(soundFile);
    // A looping sound that is already running passes this check and carries on without a break.
    if (playWanted && !g_soundManager->IsSoundPlaying(soundFile)) {
        g_soundManager->PlaySound(soundFile, soundLoop, nullptr);
    }
}

void Animation2D::NotifyPlayDone() {
    // Forgotten before the notice: the queue may start another play of this animation at once.
    EventQueue* target = notifyTarget;
    notifyTarget = nullptr;
    NotifyCommandDone(target, u"play");
}

void Animation2D::CopyFrom(const SceneObject& other) {
    Object2D::CopyFrom(other);
    // Another kind of object gives only what Object2D copies. The rewind below is still needed, as
    // the timers depend on the settings just taken over.
    if (const auto* animation = dynamic_cast<const Animation2D*>(&other)) {
        const AnimationSequencer& from = animation->sequencer;
        sequencer.flags = from.flags;
        sequencer.framesPerSecond = from.framesPerSecond;
        sequencer.playInterval = from.playInterval;
        sequencer.loopCount = from.loopCount;
        sequencer.framesPerIncrement = from.framesPerIncrement;
    }
    Rewind();
}

void Animation2D::Save(RecordVisitor& out) {
    Object2D::Save(out);
    VisitAnimationChunk(out);
}

void Animation2D::Load(RecordVisitor& in) {
    Object2D::Load(in);
    VisitAnimationChunk(in);
    // Comes last, because the start frame, interval and frame rate it uses have only now been
    // read.
    Rewind();
}

// Serves both saving and loading; the visitor decides the direction. The record reader and writer
// ignore the names, so the order and types of these calls are the stored format and must not
// change. When the chunk is absent the settings keep their values.
void Animation2D::VisitAnimationChunk(RecordVisitor& v) {
    if (!v.BeginChunk(kChunkAnimation)) return;
    v.Field("animationFlags", sequencer.flags);
    v.Field("framesPerSecond", sequencer.framesPerSecond);
    v.Field("playInterval", sequencer.playInterval);
    v.Field("loopCount", sequencer.loopCount);
    v.Field("framesPerIncrement", sequencer.framesPerIncrement);
    v.Field("startFrame", sequencer.startFrame);
    v.Field("soundDirection", sequencer.soundDirection);
    v.EndBlock();
}
