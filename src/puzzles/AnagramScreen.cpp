/*
 * Connects the letter row to the scene, the mouse and the puzzle scripts. The constructor collects
 * the tile pictures and the board's rectangle, then sets up the stage from the tag. A left press
 * goes to the row, Update advances the swap, and its end leads to the solved check, which queues
 * scripts and plays a sound. The row owns the game state; the scene objects are borrowed pictures
 * that drawing places anew each time.
 */
#include "puzzles/AnagramScreen.h"

#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "platform/Random.h"
#include "platform/WideFormat.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "scene/SceneObject.h"
#include "screens/ScreenServices.h"

namespace {

constexpr ColorValue kSelectedTint{0.88f, 0.62f, 0.96f, 1.0f};
constexpr ColorValue kPlainTint{1, 1, 1, 1};
constexpr int kLastStage = kAnagramStageCount - 1;

}  // namespace

AnagramScreen::AnagramScreen() {
    solveEnabled = true;
    SetSidebarPanel(0);
    for (int letter = 0; letter < 26; ++letter) {
        const char16_t capital = static_cast<char16_t>(u'A' + letter);
        blocks_[letter] = FindPuzzleObject(FormatWide(u"block-%c.png", {capital}));
    }
    if (const SceneObject* board = FindPuzzleObject(u"board.png")) {
        const int left = static_cast<int>(board->position.x);
        const int top = static_cast<int>(board->position.y);
        row_.SetBoard(left, top, static_cast<int>(board->position.x + board->imageWidth),
                      static_cast<int>(board->position.y + board->imageHeight));
    }
    SetUpStage();
}

AnagramScreen::~AnagramScreen() {
    RememberLocation();
}

void AnagramScreen::SetUpStage() {
    // Tag values 3 to 5 give stages 0 to 2. Any other value gives a stage that the row refuses,
    // and the row is then empty.
    stage_ = PuzzleTag(u"node1_puzzlestate") - 3;
    row_.SetUpStage(stage_);
}

void AnagramScreen::OnLeftDown(int x, int y) {
    ScreenBase::OnLeftDown(x, y);
    if (row_.sliding()) return;
    // A point off the tiles gives index -1, which Press answers with Nothing, so no test is needed
    // here.
    if (row_.Press(row_.TileAt(x, y)) == AnagramPress::SwapStarted) {
        PlayPuzzleSound(RandomInt() % 2 == 0 ? u"sounds\\slide1.wav" : u"sounds\\slide2.wav");
    }
}

void AnagramScreen::Update(float dt) {
    ScreenBase::Update(dt);
    // Advance is true only in the call that ends the swap, so one swap cannot queue the solved
    // scripts twice.
    if (row_.Advance(dt)) CheckSolved();
}

void AnagramScreen::CheckSolved() {
    if (!row_.IsSolved()) return;
    // The first stage fades out scroll_part1 and raises the tag from 3 to 4. The stage_ member
    // keeps its value until SetUpStage reads the tag again, so the test for the last stage below
    // still sees the solved one.
    RunPuzzleScript(
        FormatWide(u"wait .5, fade out scroll_part%d, tag node1_puzzlestate +1, letterbox scroll",
                   {stage_ + 1}));
    const bool last = stage_ == kLastStage;
    PlayPuzzleSound(last ? u"sounds\\puzzle_solved.wav" : u"sounds\\puzzle_solved2.wav");
    RunPuzzleScript(last ? kAnagramSolvedScript : u"fade out, action reset, update, fade in");
}

void AnagramScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (EqualsNoCase(word1, u"reset")) {
        SetUpStage();
    } else if (EqualsNoCase(word1, u"solve") && !row_.IsSolved()) {
        // A second skip while the solved stage's scripts run would advance the tag twice.
        RunPuzzleScript(u"wait .5");
        row_.Solve();
        // Solve has already ended any slide, so Update will not report a finished swap; the check
        // has to be made here.
        CheckSolved();
    }
}

void AnagramScreen::Draw() {
    ScreenBase::Draw();
    if (SidebarPanel() == 0) DrawPuzzleTexts(EngineText::ana1, EngineText::ana2);
    // The two tiles of a swap are drawn last, so that they pass in front of the tiles between.
    auto moving = [&](int i) {
        return row_.sliding() && (i == row_.selected() || i == row_.other());
    };
    for (int i = 0; i < row_.length(); ++i) {
        if (!moving(i)) DrawTile(i);
    }
    if (row_.sliding()) {
        DrawTile(row_.selected());
        DrawTile(row_.other());
    }
}

void AnagramScreen::DrawTile(int index) {
    const char16_t c = row_.current()[index];
    // The range test guards the array index and also skips blanks; a letter whose picture was not
    // found is skipped too.
    if (c < u'A' || c > u'Z' || !blocks_[c - u'A']) return;
    SceneObject& tile = *blocks_[c - u'A'];
    const bool selected = index == row_.selected() && !row_.sliding();
    // Equal letters share one scene object, as the two E's of "OLD KEEP" do, so the tint is set
    // before every draw; otherwise selecting one would colour the other.
    tile.diffuse = selected ? kSelectedTint : kPlainTint;
    tile.DrawAt(static_cast<float>(row_.CharacterX(index)) + row_.SlideOffset(index),
                static_cast<float>(row_.RowY()), 0, -1);
}

void AnagramScreen::AddStateJson(nlohmann::json& screen) const {
    screen.update(nlohmann::json{
        {"stage", stage_},
        {"row", Utf16ToUtf8(row_.current())},
        {"answer", Utf16ToUtf8(row_.answer())},
        {"selected", row_.selected()},
        {"other", row_.other()},
        {"sliding", row_.sliding()},
    });
}
