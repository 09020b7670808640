/*
 * Turns mouse presses into moves on a CannonballGrid and draws the result. The grid holds the
 * cells, while the screen adds the sounds, the scripts and a game-over flag. That flag gates both
 * kinds of press: a cannonball or a win sets it, and the "newgame" action clears it. Draw reads
 * the grid afresh, so a move needs no redraw call.
 */
#include "puzzles/CannonballScreen.h"

#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "platform/WideFormat.h"
#include "puzzles/PuzzleServices.h"
#include "render/GuiServices.h"
#include "scene/SceneObject.h"

namespace {

constexpr int kNumberFont = 1;
// Shared by the hint texts and the numbers on the cells.
constexpr int kColour = 1;
constexpr int kAlpha = 255;

}  // namespace

CannonballScreen::CannonballScreen() {
    levelTimer = true;
    // DrawCell tests these pointers before use, so a null tile is left out of the picture.
    gridTile_ = FindPuzzleObject(u"grid.tga");
    stoneTile_ = FindPuzzleObject(u"stone.tga");
    flagTile_ = FindPuzzleObject(u"flag.tga");
    ballTile_ = FindPuzzleObject(u"cannonball.tga");
    grid_.SetNode(PuzzleTag(u"current_node"));
}

void CannonballScreen::OnLeftDown(int x, int y) {
    const int cell = grid_.CellAt(x, y);
    if (gameOver_ || cell < 0) return;
    // The layout waits for the first press because LayOut takes the pressed cell, and it must come
    // before Uncover, which reports what the cell holds.
    if (!grid_.IsLaidOut()) grid_.LayOut(cell);
    switch (grid_.Uncover(cell)) {
        case Uncovered::Cannonball:
            RunPuzzleScript(FormatWide(u"wait 1, buttonbox 17 %s", {EngineText::hintlose}));
            PlayPuzzleSound(u"sounds\\cannon.wav");
            // Returning from here skips the win check, so a lost game can't also pay out a hint.
            gameOver_ = true;
            return;
        case Uncovered::Number:
            PlayPuzzleSound(u"sounds\\click3.wav");
            break;
        case Uncovered::Empty:
            PlayPuzzleSound(u"sounds\\tile1.wav");
            break;
    }
    // Setting the flag makes later presses return early, so the script adds its one hint once per
    // game.
    if (grid_.CheckWin()) {
        gameOver_ = true;
        RunPuzzleScript(FormatWide(u"tag hint_count +1, sounda bugle4, buttonbox 12 %s",
                                   {EngineText::hintwin}));
    }
}

void CannonballScreen::OnRightDown(int x, int y) {
    const int cell = grid_.CellAt(x, y);
    if (gameOver_ || cell < 0) return;
    PlayPuzzleSound(u"sounds\\click1.wav");
    grid_.ToggleFlag(cell);
}

void CannonballScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (!EqualsNoCase(word1, u"newgame")) return;
    gameOver_ = false;
    grid_.NewGame();
}

void CannonballScreen::Draw() {
    ScreenBase::Draw();
    DrawSidePanel();
    for (int cell = 0; cell < grid_.cellCount(); ++cell) DrawCell(cell);
}

// The four hint texts, one below the other, each as tall as its wrapped lines.
void CannonballScreen::DrawSidePanel() {
    if (!g_guiServices) return;
    TextRect rect = kHintRect;
    for (const WStringView key : kCannonballHintKeys) {
        FixedWString<256> text;
        g_guiServices->interfaceTexts.GetInterfaceText(key, text);
        const int height =
            g_guiServices->text.MeasureWrapped(kHintFont, rect, text, kHintFlags).height;
        g_guiServices->text.DrawTextInRect(kHintFont, rect, kColour, text, kAlpha, kHintFlags);
        // A text 30 pixels high at top 70 puts the next one at 70 + 30 + 10 = 110.
        rect.top += height + kHintTextGap;
    }
}

void CannonballScreen::DrawCell(int cell) {
    const int left = grid_.CellLeft(cell), top = grid_.CellTop(cell);
    auto draw = [&](SceneObject* tile) {
        if (tile) tile->DrawAt(static_cast<float>(left), static_cast<float>(top), 0, -1);
    };
    // A covered cell shows its stone whatever it hides; the flag is drawn second to lie on top.
    if (grid_.state(cell) != kCellUncovered) {
        draw(stoneTile_);
        if (grid_.state(cell) == kCellFlagged) draw(flagTile_);
        return;
    }
    draw(gridTile_);
    const std::int16_t content = grid_.content(cell);
    // Content other than a cannonball or 1 to 8, such as 0, leaves the bare grid tile.
    if (content == CannonballGrid::kCannonball) {
        draw(ballTile_);
    } else if (content >= 1 && content <= 8 && g_guiServices) {
        const TextRect rect{left, top, left + CannonballGrid::kCellSize,
                            top + CannonballGrid::kCellSize};
        g_guiServices->text.DrawTextInRect(kNumberFont, rect, kColour,
                                           FormatWide(u"%d", {int(content)}), kAlpha,
                                           kTextCentreX | kTextCentreY);
    }
}

// Contents are written for covered cells too, and "flags" repeats the flagged cells as indices.
// The update merges these keys into what the object already holds.
void CannonballScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json cells = nlohmann::json::array(), contents = nlohmann::json::array(),
                   flags = nlohmann::json::array();
    for (int cell = 0; cell < grid_.cellCount(); ++cell) {
        cells.push_back(grid_.state(cell));
        contents.push_back(grid_.content(cell));
        if (grid_.state(cell) == kCellFlagged) flags.push_back(cell);
    }
    screen.update(nlohmann::json{
        {"width", grid_.width()},
        {"height", grid_.height()},
        {"ballCount", grid_.ballCount()},
        {"gameOver", gameOver_},
        {"flags", flags},
        {"cells", cells},
        {"content", contents},
    });
}
