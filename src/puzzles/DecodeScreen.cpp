/*
 * Runs the decoding puzzle from mouse to script. The constructor loads and measures the message
 * and hands it to the Cryptogram, which from then on holds the guesses, while the screen keeps the
 * state of the drag and of the hint. A press on an alphabet tile starts a drag, its release over a
 * slot places the letter and checks the solution, and a solved puzzle leaves through scripts.
 * Update ages the blink and the reveal, and Draw builds the picture from this state.
 */
#include "puzzles/DecodeScreen.h"

#include <algorithm>

#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "puzzles/DecodeLayout.h"
#include "puzzles/PuzzleServices.h"
#include "puzzles/PuzzleTexts.h"
#include "render/GuiServices.h"
#include "scene/SceneObject.h"
#include "script/GameState.h"

namespace {

// Used for measuring as well as drawing: the heights found in the constructor depend on its width.
constexpr TextRect kTextRect{238, 142, 720, 350};
constexpr int kMessageFont = 9;
constexpr int kTileFont = 10;
constexpr int kInk = 6;
constexpr int kAlpha = 255;
constexpr int kLineGap = 10;
constexpr float kHintSeconds = 3.0f;
constexpr ColorValue kDragTint{0.95f, 0.9f, 0.85f, 1.0f};
constexpr ColorValue kHintTint{1, 1, 0, 1};
constexpr ColorValue kPlainTint{1, 1, 1, 1};
constexpr std::uint32_t kCentred = kTextCentreX | kTextCentreY;

// The letter each node's solved cryptogram leads to.
constexpr WStringView kSolvedScripts[] = {
    u"state last_location node1, tag clue1861_wwletter1, buttonbox 9 wwletter1",
    u"state last_location node2, tag clue1862_wwletter2, buttonbox 9 wwletter2",
    u"state last_location node3, tag clue1863_wwletter4, buttonbox 9 wwletter4",
    u"state last_location node4, tag clue1864_wwletter5, buttonbox 9 wwletter5",
    u"state last_location node5, tag clue1865_wwletter6, buttonbox 9 wwletter6",
};

// The tint stays on the shared object after the draw, so each call sets it anew.
void DrawTile(SceneObject* tile, int x, int y, const ColorValue& tint) {
    if (!tile) return;
    tile->diffuse = tint;
    tile->DrawAt(static_cast<float>(x), static_cast<float>(y), 0, -1);
}

void DrawTileText(int x, int y, int width, int height, WStringView text) {
    g_guiServices->text.DrawTextInRect(kTileFont, {x, y, x + width, y + height}, kInk, text, kAlpha,
                                       kCentred);
}

}  // namespace

DecodeScreen::DecodeScreen() {
    levelTimer = true;
    RememberLocation();
    const int node = PuzzleTag(u"current_node");
    DecodeMessage message = LoadDecodeMessage(node);
    if (g_guiServices) {
        // Heights are measured once, from the plain text, so the line spacing stays put while
        // guesses change. This comes before SetUp, which takes the message over.
        for (MessageLine& line : message) {
            line.height = static_cast<std::int16_t>(
                g_guiServices->text.MeasureWrapped(kMessageFont, kTextRect, line.text, 0).height);
        }
    }
    cryptogram_.SetUp(std::move(message), node);
    letterTile_ = FindPuzzleObject(u"letter.png");
    symbolTile_ = FindPuzzleObject(u"symbol.png");
    // Without slots no drop can trigger the check, so it is made here.
    if (cryptogram_.slotCount() == 0) CheckSolution();
}

void DecodeScreen::OnLeftDown(int x, int y) {
    const int letter = LetterAt(x, y);
    if (letter < 0) return;
    hintFlash_ = 0;
    draggedLetter_ = static_cast<char16_t>(u'A' + letter);
    // A press at x 195 on the A, whose left is 190, gives 6, so the tile is drawn from 189: lifted
    // one pixel left and, likewise, one up.
    grabX_ = x - LetterLeft(letter) + 1;
    grabY_ = y - (kLetterTop - 1);
    PlayPuzzleSound(u"sounds\\letter.wav");
}

// The release reaches the screen even outside the window: the window holds the mouse while a
// button is down.
void DecodeScreen::OnLeftUp(int x, int y) {
    if (draggedLetter_ == 0) return;
    const int slot = SlotAt(cryptogram_.slotCount(), x, y);
    if (slot >= 0) {
        cryptogram_.Place(slot, draggedLetter_);
        PlayPuzzleSound(u"sounds\\hint2.wav");
        CheckSolution();
    }
    draggedLetter_ = 0;
    // Place starts a reveal, so a drop on a slot makes no miss sound; a drop elsewhere makes none
    // either while an earlier reveal runs.
    if (!cryptogram_.revealing()) PlayPuzzleSound(u"sounds\\miss.wav");
}

void DecodeScreen::OnRightDown(int x, int y) {
    const int slot = SlotAt(cryptogram_.slotCount(), x, y);
    // No solution check follows, since emptying a slot can't solve the puzzle.
    if (slot >= 0) cryptogram_.Clear(slot);
}

void DecodeScreen::Update(float dt) {
    ScreenBase::Update(dt);
    if (hintFlash_ > 0) hintFlash_ = std::max(0.0f, hintFlash_ - dt);
    cryptogram_.AdvanceReveal(dt);
}

void DecodeScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (!EqualsNoCase(word1, u"hint")) return;
    const int slot = cryptogram_.PickHintSlot();
    // With every slot right there is nothing to show, and no hint is taken from hint_count.
    if (slot < 0) return;
    PlayPuzzleSound(u"sounds\\hint3.wav");
    RunPuzzleScript(u"tag hint_count -1");
    hintFlash_ = kHintSeconds;
    hintLetter_ = cryptogram_.slots()[slot].plain;
    // The symbol is enough to find the slot again, because no two slots share one.
    hintSymbol_ = cryptogram_.slots()[slot].symbol;
}

void DecodeScreen::CheckSolution() {
    if (!cryptogram_.IsSolved()) return;
    RunPuzzleScript(u"wait .5");
    const int node = PuzzleTag(u"current_node");
    // Nodes 1 to 5 map to entries 0 to 4; another node skips the letter and goes straight to the
    // scene change.
    if (node >= 1 && node <= 5) RunPuzzleScript(kSolvedScripts[node - 1]);
    FixedWString<256> location;
    if (g_gameState) g_gameState->getState(u"decode_location", &location);
    // Without a location to go back to, the map: a scene without a name would leave the
    // player in front of a black screen.
    const bool back = !location.empty() && PuzzleTag(FormatWide(u"%s_done", {location})) < 0;
    // For a location "fort", a "fort_done" tag below 0 leads back to scene fort; at 0 or more the
    // map is shown.
    RunPuzzleScript(back ? FormatWide(u"fade out, scene %s, fade in", {location})
                         : WString(u"fade out, scene map, fade in"));
}

// Shared by slots and alphabet, so the symbol and its letter light up in the same phase.
bool DecodeScreen::Blinking() const {
    return hintFlash_ > 0 && g_guiServices && g_guiServices->cursor.BlinkPhase();
}

void DecodeScreen::Draw() {
    ScreenBase::Draw();
    DrawTextColumn(kTextColumn);
    // The drawing steps below use g_guiServices unchecked, hence the return. The dragged letter
    // comes last to lie over the other tiles.
    if (!g_guiServices) return;
    DrawMessage();
    DrawSlots();
    DrawAlphabet();
    DrawDraggedLetter();
}

void DecodeScreen::DrawMessage() {
    TextRect rect = kTextRect;
    int revealSeen = 0;
    for (const MessageLine& line : cryptogram_.message()) {
        cryptogram_.ShowLine(line.text, revealSeen, shown_);
        g_guiServices->text.DrawTextInRect(kMessageFont, rect, kInk, shown_, kAlpha, kTextSymbols);
        rect.top += line.height + kLineGap;
    }
}

void DecodeScreen::DrawSlots() {
    const int count = cryptogram_.slotCount();
    const int mouseX = static_cast<int>(g_app.mouseX), mouseY = static_cast<int>(g_app.mouseY);
    for (int i = 0; i < count; ++i) {
        const CipherSlot& slot = cryptogram_.slots()[i];
        const int x = SlotLeft(count, i);
        // The highlight covers the 39 pixels of the picture, and the drag tint wins over the
        // hint's.
        const bool under = draggedLetter_ != 0 && mouseX >= x && mouseX < x + kSlotWidth - 1 &&
                           mouseY >= kSlotTop && mouseY < kSlotTop + kSlotHeight;
        const bool hinted = Blinking() && slot.symbol == hintSymbol_;
        DrawTile(symbolTile_, x, kSlotTop, under ? kDragTint : hinted ? kHintTint : kPlainTint);
        const FixedWString<8> label = slot.guess
                                          ? FormatFixed<8>(u"%c=%c", {slot.symbol, slot.guess})
                                          : FormatFixed<8>(u"%c= ", {slot.symbol});
        DrawTileText(x, kSlotTop, kSlotWidth - 1, kSlotHeight, label);
    }
}

void DecodeScreen::DrawAlphabet() {
    for (int i = 0; i < 26; ++i) {
        const char16_t capital = static_cast<char16_t>(u'A' + i);
        // The hinted letter is small: 'A' is 65, and 65 + 32 = 97 is 'a'.
        const bool hinted = Blinking() && hintLetter_ == capital + 32;
        DrawTile(letterTile_, LetterLeft(i), kLetterTop, hinted ? kHintTint : kPlainTint);
        DrawTileText(LetterLeft(i), kLetterTop, kLetterSize - 1, kLetterSize - 1,
                     WStringView(&capital, 1));
    }
}

void DecodeScreen::DrawDraggedLetter() {
    if (draggedLetter_ == 0) return;
    const int x = static_cast<int>(g_app.mouseX) - grabX_;
    const int y = static_cast<int>(g_app.mouseY) - grabY_;
    DrawTile(letterTile_, x, y, kDragTint);
    // The alphabet uses the same tile object, so its tint is put back.
    if (letterTile_) letterTile_->diffuse = kPlainTint;
    DrawTileText(x, y, kLetterSize - 1, kLetterSize - 1, WStringView(&draggedLetter_, 1));
}

// Symbols are written as character codes, letters as UTF-8 text, an empty guess as an empty
// string.
void DecodeScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json slots = nlohmann::json::array();
    for (const CipherSlot& slot : cryptogram_.slots()) {
        slots.push_back({{"plain", Utf16ToUtf8(WStringView(&slot.plain, 1))},
                         {"symbol", int(slot.symbol)},
                         {"guess", slot.guess ? Utf16ToUtf8(WStringView(&slot.guess, 1)) : ""}});
    }
    screen.update(nlohmann::json{
        {"slots", slots},
        {"solved", cryptogram_.IsSolved()},
        {"lines", cryptogram_.message().size()},
        {"dragged", draggedLetter_ ? Utf16ToUtf8(WStringView(&draggedLetter_, 1)) : ""},
        {"hintFlash", hintFlash_},
        {"revealing", cryptogram_.revealing()},
    });
}
