/*
 * Turns mouse input into moves on the board and keeps the gem pictures in step with it. A press
 * lifts a gem out of its socket, Update carries it with the pointer, and the release lets the
 * board decide where it ends. A drop that solves the board calls Action, which can also fill in
 * the solution itself, and then runs the ending script. The gem pictures are scene objects that
 * may be null, so loops over them test each pointer.
 */
#include "puzzles/GemsScreen.h"

#include <numbers>

#include "files/EngineTextKeys.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "puzzles/DraggedPicture.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "scene/RingEmitter.h"
#include "scene/Scene.h"
#include "screens/ScreenServices.h"

namespace {

constexpr ColorValue kWhite{1, 1, 1, 1};
constexpr ColorValue kClashGrey{0.65f, 0.65f, 0.65f, 1};
constexpr KindTag kHotspotKind = 0x53504F54;  // 'SPOT'
constexpr std::int16_t kGameFinished = 2;     // "node12_puzzlestate"

// Indexed by colour: gem 9 has colour 9 / 4 = 2 and bursts with the third picture.
constexpr WStringView kBurstPictures[] = {
    u"scenes\\particles\\magic08.tga", u"scenes\\particles\\magic05.tga",
    u"scenes\\particles\\magic03.tga", u"scenes\\particles\\magic06.tga"};

}  // namespace

GemsScreen::GemsScreen() {
    solveEnabled = true;
    FindNumberedObjects(gems_, u"gem%d.png", 0);
    // The order of the hotspots in the scene decides which socket each one stands for, so it must
    // match the board's socket table.
    for (int s = 0; s < GemBoard::kCount; ++s)
        sockets_[s] = g_currentScene ? g_currentScene->FindNthOfKind(s + 1, kHotspotKind) : nullptr;
    // Comes last because Action needs the gems found above to move them onto the solved board.
    if (PuzzleTag(u"node12_puzzlestate") == kGameFinished) Action(u"solve", u"noexp", {});
}

GemsScreen::~GemsScreen() {
    RememberLocation();
}

// Goes over all gems because one move can change its neighbours too. With gem 0 in socket 3 and
// gem 1 in socket 4 both are grey; lifting gem 1 makes both white.
void GemsScreen::Retint() {
    for (int g = 0; g < GemBoard::kCount; ++g)
        if (gems_[g]) gems_[g]->diffuse = board_.IsGrey(g) ? kClashGrey : kWhite;
}

// Needs a gem whose picture was found: the pointer is not tested here.
void GemsScreen::MoveToSocket(int gem, int socket) {
    const PixelPoint corner = GemBoard::SocketCorner(socket);
    gems_[gem]->position.x = static_cast<float>(corner.x);
    gems_[gem]->position.y = static_cast<float>(corner.y);
}

int GemsScreen::SocketAt(int x, int y) const {
    for (int s = 0; s < GemBoard::kCount; ++s)
        if (sockets_[s] &&
            sockets_[s]->HitTest(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), true))
            return s;
    return -1;
}

void GemsScreen::OnLeftDown(int x, int y) {
    ScreenBase::OnLeftDown(x, y);
    const int gem = PieceUnderPoint(gems_, x, y);
    if (gem < 0) return;
    SceneObject& picked = *gems_[gem];
    dragged_ = static_cast<std::int16_t>(gem);
    // Kept for a refused drop, which may have to return the gem to a spot in the tray that no
    // socket describes.
    dragStartX_ = static_cast<std::int16_t>(picked.position.x);
    dragStartY_ = static_cast<std::int16_t>(picked.position.y);
    RaiseAbove(picked, gems_);
    // From here until the release the gem is in no socket. A gem taken from the tray gives -1 and
    // leaves the tints as they were.
    fromSocket_ = static_cast<std::int16_t>(board_.Lift(gem));
    if (fromSocket_ >= 0) Retint();
}

void GemsScreen::Update(float dt) {
    ScreenBase::Update(dt);
    if (dragged_ >= 0)
        CentreOnPointer(*gems_[dragged_], static_cast<int>(g_app.mouseX),
                        static_cast<int>(g_app.mouseY));
}

void GemsScreen::OnLeftUp(int x, int y) {
    if (dragged_ < 0) return;
    const int gem = dragged_;
    SceneObject& dropped = *gems_[gem];
    dragged_ = -1;
    PlayPuzzleSound(u"sounds\\drop.wav");
    // In the tray area no socket is looked for, as the board would ignore it there.
    const int hit = y < GemBoard::kTrayTop ? SocketAt(x, y) : -1;
    switch (board_.Drop(gem, y, hit, fromSocket_)) {
        case GemDrop::Placed:
            MoveToSocket(gem, hit);
            Retint();
            // The script sets the tag tested here, so the storybox about clashing colours comes up
            // for the first clash only.
            if (board_.Clashes(hit) && PuzzleTag(u"node12_color") < 0)
                RunPuzzleScript(u"tag node12_color, storybox node12_color");
            if (board_.IsSolved()) Action(u"solve", {}, {});
            break;
        case GemDrop::Returned:
            dropped.position.x = dragStartX_;
            dropped.position.y = dragStartY_;
            Retint();
            break;
        case GemDrop::Tray:
            // It lies where the button came up, also when the pointer moved since the last frame.
            CentreOnPointer(dropped, x, y);
            break;
    }
    fromSocket_ = -1;
}

// The caller makes sure that the gem has a picture; the burst starts from its centre.
void GemsScreen::Burst(int gem) {
    const PixelPoint centre = CentreOf(*gems_[gem]);
    auto burst = std::make_unique<RingEmitter>(static_cast<float>(centre.x),
                                               static_cast<float>(centre.y), 10.0f);
    burst->Configure(kBurstPictures[GemBoard::ColourOf(gem)], 10, 0, 10.0f, 0);
    burst->SetAngleStep(2 * std::numbers::pi_v<float>);
    burst->SetParticleLook(35.0f, false, false, false, false);
    burst->SetModes(true, false, true);
    burst->Spawn();
    AddEffect(std::move(burst));
}

void GemsScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word3;
    if (!EqualsNoCase(word1, u"solve")) return;
    PlayPuzzleSound(u"sounds\\puzzle_solved.wav");
    // Ends a drag that is still going on, so the later release does nothing and Update no longer
    // pulls the gem away from its socket.
    dragged_ = -1;
    // After a winning drop the player's own arrangement stays. Otherwise the solution overwrites
    // every socket, which also places a gem that was in the hand.
    if (!board_.IsSolved()) {
        board_.ApplySolution();
        for (int s = 0; s < GemBoard::kCount; ++s)
            if (gems_[board_.GemIn(s)]) MoveToSocket(board_.GemIn(s), s);
        Retint();
    }
    if (!EqualsNoCase(word2, u"noexp")) {
        for (int g = 0; g < GemBoard::kCount; ++g)
            if (gems_[g]) Burst(g);
        RunPuzzleScript(u"wait 2");
    }
    RunPuzzleScript(
        u"tag node12_puzzlestate 2, storybox node12_end, fade out, scene mainmenu, fade in");
}

void GemsScreen::Draw() {
    // The texts are drawn before the base screen, so whatever that draws comes over them.
    if (SidebarPanel() == 0) DrawPuzzleTexts(EngineText::gem1, EngineText::gem2);
    ScreenBase::Draw();
}

void GemsScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json sockets = nlohmann::json::array(), gems = nlohmann::json::array();
    for (int s = 0; s < GemBoard::kCount; ++s) sockets.push_back(board_.GemIn(s));
    // A gem being dragged shows socket -1 and is not grey, because it was lifted from the board.
    for (int g = 0; g < GemBoard::kCount; ++g)
        gems.push_back({{"socket", board_.SocketOf(g)}, {"grey", board_.IsGrey(g)}});
    screen.update(nlohmann::json{{"sockets", sockets}, {"gems", gems}, {"draggedGem", dragged_}});
}
