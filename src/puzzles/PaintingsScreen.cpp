/*
 * Shows the paintings and lets the player swap them by pressing two frames. Presses and time go to
 * the frame model, and the pictures are then moved and tinted to follow it. A finished swap and
 * the solve action both end in FinishSwap, which hangs the pictures and runs the reward script
 * once the order is right. The scene kind doubles as the solved mark: it becomes kInventoryScene
 * when the puzzle is done.
 */
#include "puzzles/PaintingsScreen.h"

#include "files/EngineTextKeys.h"
#include "platform/NameMatch.h"
#include "platform/Random.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "scene/SceneObject.h"
#include "screens/ScreenServices.h"

namespace {

constexpr ColorValue kWhite{1, 1, 1, 1};
constexpr ColorValue kSelectedTint{0.88f, 0.62f, 0.96f, 1};

// Accepts null, so a painting that was not found in the scene is skipped; Tint does the same.
void MoveTo(SceneObject* painting, FramePoint corner) {
    if (!painting) return;
    painting->position.x = corner.x;
    painting->position.y = corner.y;
}

void Tint(SceneObject* painting, ColorValue colour) {
    if (painting) painting->diffuse = colour;
}

}  // namespace

PaintingsScreen::PaintingsScreen() {
    solveEnabled = true;
    SetSidebarPanel(0);
    FindNumberedObjects(paintings_, u"painting%d.png", 1);
    // An already solved puzzle is neither shuffled nor rewarded again.
    if (PuzzleTag(u"node3_puzzlestate") == 1) {
        frames_.HangInOrder();  // where the scene has them
        kind = kInventoryScene;
        solveEnabled = false;
        return;
    }
    frames_.Shuffle();
    // The shuffle changed only the model; this moves the pictures to match it.
    HangEveryPainting();
}

PaintingsScreen::~PaintingsScreen() {
    RememberLocation();
}

SceneObject* PaintingsScreen::PaintingInFrame(int frame) const {
    return paintings_[frames_.PaintingIn(frame)];
}

void PaintingsScreen::HangEveryPainting() {
    for (int f = 0; f < PaintingFrames::kCount; ++f)
        MoveTo(PaintingInFrame(f), PaintingFrames::FrameCorner(f));
}

void PaintingsScreen::Update(float dt) {
    ScreenBase::Update(dt);
    if (!frames_.IsSwapping()) return;
    if (frames_.Advance(dt)) {
        FinishSwap();
        // Advance has already cleared both frames, so going on would look up paintings with index
        // -1.
        return;
    }
    MoveTo(PaintingInFrame(frames_.Selected()), frames_.SwapCorner(false));
    MoveTo(PaintingInFrame(frames_.Other()), frames_.SwapCorner(true));
}

void PaintingsScreen::FinishSwap() {
    // After Advance this changes nothing, as the swap is already done. The pictures still need
    // hanging, since the last step did not move them to their exact corners.
    frames_.FinishSwap();
    HangEveryPainting();
    if (!frames_.IsSolved()) return;
    PlayPuzzleSound(u"sounds\\puzzle_solved.wav");
    // The tag is raised by one, not set, so this must run only once for a solved puzzle.
    RunPuzzleScript(
        u"tag node3_puzzlestate +1, show candlefall, play candlefall, update, storybox "
        u"gallery_candle");
    kind = kInventoryScene;
    solveEnabled = false;
}

void PaintingsScreen::OnLeftDown(int x, int y) {
    ScreenBase::OnLeftDown(x, y);
    const int frame = PaintingFrames::FrameAt(x, y);
    const std::int16_t selected = frames_.Selected();
    // Press ignores -1, so in the other cases the frame is a valid index. When a swap starts, the
    // tint to clear is on the painting selected earlier, not on the one just pressed.
    switch (frames_.Press(frame)) {
        case FramePress::Selected:
            Tint(PaintingInFrame(frame), kSelectedTint);
            break;
        case FramePress::Deselected:
            Tint(PaintingInFrame(frame), kWhite);
            break;
        case FramePress::SwapStarted:
            Tint(PaintingInFrame(selected), kWhite);
            PlayPuzzleSound(RandomInt() % 2 ? u"sounds\\slide1.wav" : u"sounds\\slide2.wav");
            break;
        case FramePress::Ignored:
            break;
    }
}

void PaintingsScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    // Once solved the node's tag has moved on; solving again would move it past the value
    // that shows the paintings in order.
    if (!EqualsNoCase(word1, u"solve") || kind == kInventoryScene) return;
    frames_.FinishSwap();  // a running swap stops where the paintings are hung anew
    // Must follow the FinishSwap above: a selection still pending would exchange two paintings
    // again in the last call and leave the puzzle unsolved.
    frames_.HangInOrder();
    for (SceneObject* painting : paintings_) Tint(painting, kWhite);
    RunPuzzleScript(u"wait 1");
    // Only now do the pictures move to their frames. The model is already in order, so this also
    // takes the solved path with sound and script.
    FinishSwap();
}

void PaintingsScreen::Draw() {
    ScreenBase::Draw();
    // Drawn after the base screen, so the hints lie on top of it; they disappear once the puzzle
    // is solved.
    if (SidebarPanel() == 0 && kind != kInventoryScene)
        DrawPuzzleTexts(EngineText::painting1, EngineText::painting2);
}

void PaintingsScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json frames = nlohmann::json::array();
    for (int f = 0; f < PaintingFrames::kCount; ++f) frames.push_back(frames_.PaintingIn(f));
    screen.update(nlohmann::json{{"frames", frames},
                                 {"selected", frames_.Selected()},
                                 {"other", frames_.Other()},
                                 {"swapping", frames_.IsSwapping()},
                                 {"swapProgress", frames_.Progress()}});
}
