/*
 * Lets the player drag the letter's pieces to their places and ends the puzzle when all are
 * placed. An index means a position in the scatter order and is shared by objects_, pieces_ and
 * dragged_. A press picks a loose piece, Update keeps it at the pointer, and the release lets
 * pieces_ decide whether it snaps. The last snap goes through the same "solve" action as skipping.
 */
#include "puzzles/TornLetterScreen.h"

#include "files/EngineTextKeys.h"
#include "platform/NameMatch.h"
#include "platform/Random.h"
#include "platform/Singletons.h"
#include "puzzles/DraggedPicture.h"
#include "puzzles/PuzzleInventory.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "scene/SceneObject.h"
#include "screens/ScreenServices.h"

namespace {

constexpr ColorValue kLooseTint{0.75f, 0.75f, 0.75f, 1};
constexpr ColorValue kWhite{1, 1, 1, 1};
constexpr float kPlacedDepth = -100;  // behind every loose piece
constexpr int kDepths = 10;           // a loose piece lies at a random depth 0 to 9

}  // namespace

TornLetterScreen::TornLetterScreen() {
    solveEnabled = true;
    SetSidebarPanel(0);
    ClearItems();
    Scatter();
}

TornLetterScreen::~TornLetterScreen() {
    RememberLocation();
}

void TornLetterScreen::Scatter() {
    std::array<SceneObject*, LetterPieces::kCount> byNumber{};
    FindNumberedObjects(byNumber, u"piece%02d.png", 1);
    pieces_.Scatter();
    for (int i = 0; i < LetterPieces::kCount; ++i) {
        // PieceNumber counts from 0 while the picture names count from 1, so number 0 is
        // piece01.png. The pieces_ order has to be drawn before this lookup.
        SceneObject* piece = byNumber[pieces_.PieceNumber(i)];
        objects_[i] = piece;
        if (!piece) continue;
        PlaceCentre(*piece, LetterPieces::ScatterCentre(i));
        piece->position.z = static_cast<float>(RandomInt() % kDepths);
        piece->diffuse = kLooseTint;
    }
}

void TornLetterScreen::OnLeftDown(int x, int y) {
    ScreenBase::OnLeftDown(x, y);
    const int index = PieceUnderPoint(objects_, x, y);
    // A piece already in its place cannot be picked up again, so a press on it starts no drag.
    if (index < 0 || pieces_.IsPlaced(index)) return;
    dragged_ = static_cast<std::int16_t>(index);
    RaiseAbove(*objects_[index], objects_);
}

void TornLetterScreen::Update(float dt) {
    ScreenBase::Update(dt);
    if (dragged_ >= 0)
        CentreOnPointer(*objects_[dragged_], static_cast<int>(g_app.mouseX),
                        static_cast<int>(g_app.mouseY));
}

void TornLetterScreen::OnLeftUp(int x, int y) {
    if (dragged_ < 0) return;
    SceneObject& piece = *objects_[dragged_];
    // The piece lies where the button came up, also when the pointer moved since the last frame.
    CentreOnPointer(piece, x, y);
    // The centre decides. A piece dropped too far from its place stays where it was released,
    // still tinted and loose, and can be dragged again; a near one is moved exactly onto its
    // place.
    if (pieces_.Drop(dragged_, CentreOf(piece))) {
        PlaceCentre(piece, LetterPieces::PlaceCentre(pieces_.PieceNumber(dragged_)));
        piece.position.z = kPlacedDepth;
        piece.diffuse = kWhite;
        PlayPuzzleSound(u"sounds\\letter.wav");
    }
    dragged_ = -1;
    if (pieces_.AllPlaced()) Action(u"solve", {}, {});
}

void TornLetterScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (!EqualsNoCase(word1, u"solve")) return;
    // Solving can come in the middle of a drag; without this, Update would go on moving the fading
    // piece with the pointer.
    dragged_ = -1;
    for (SceneObject* piece : objects_) {
        if (!piece) continue;
        // State, opacity and clock are set together so that each piece starts its fade from full
        // opacity, whatever it was doing before.
        piece->fadeState = kFadeOut;
        piece->opacity = 255;
        piece->fadeClock = 0;
        piece->notifyTarget = nullptr;
    }
    PlayPuzzleSound(u"sounds\\puzzle_solved.wav");
    RunPuzzleScript(
        u"tag doc6_yeomanletter2, letterbox yeomanletter2, fade out, node, scene node7_map, "
        u"fade in");
}

void TornLetterScreen::Draw() {
    ScreenBase::Draw();
    if (SidebarPanel() == 0) DrawPuzzleTexts(EngineText::letter1, EngineText::letter2);
}

void TornLetterScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json pieces = nlohmann::json::array();
    for (int i = 0; i < LetterPieces::kCount; ++i) {
        const SceneObject* piece = objects_[i];
        // A piece the scene lacks is still listed, with its centre given as 0, 0, so the array
        // keeps one entry per scatter index.
        const PixelPoint centre = piece ? CentreOf(*piece) : PixelPoint{};
        pieces.push_back({{"piece", pieces_.PieceNumber(i)},
                          {"placed", pieces_.IsPlaced(i)},
                          {"x", centre.x},
                          {"y", centre.y}});
    }
    screen.update(nlohmann::json{{"pieces", pieces}, {"draggedPiece", dragged_}});
}
