/*
 * Shows one document picture, with scroll pieces or a cipher sheet for the two keys that have
 * them. open loads the pictures, and the optional ones stay null for other keys, which update and
 * draw take as the sign to skip them. update decides whether the cipher sheet lies on its place,
 * and draw reads that result. Game tags decide which scroll pieces show and whether the letter's
 * story has already started.
 */
#include "ui/LetterBox.h"

#include <cmath>

#include "platform/GameWindow.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "ui/InterfaceSounds.h"
#include "ui/InventoryEntry.h"
#include "ui/SidebarShift.h"

namespace {

// Gives -1 without a game state, the same value update tests for before it starts the story.
std::int16_t TagOf(WStringView name) {
    return g_gameState ? g_gameState->getTag(name) : std::int16_t(-1);
}

// Where each scroll piece sits on the scroll, and the puzzle state from which it shows (every
// piece shows after the first node).
struct ScrollPiece {
    float x, y;
    // The comparison is strictly greater: 3 means the piece first shows at puzzle state 4.
    int shownAbove;
};
constexpr ScrollPiece kScrollPieces[3] = {{379, 149, 3}, {336, 263, 4}, {222, 384, 5}};

}  // namespace

void LetterBox::open(int number, WStringView key) {
    BeginOpen(number);
    playInterfaceSound(u"sounds\\clue.wav");
    document_ = LoadBoxPicture(BoxPicturePath(key));
    document_->position.x =
        static_cast<float>((kViewWidth - document_->imageWidth) / 2 + kSidebarBoxShift);
    document_->position.y = static_cast<float>((kViewHeight - document_->imageHeight) / 2);
    if (EqualsNoCase(key, u"amletter3"))
        cipher_ = LoadBoxPicture(u"inventory\\amletter3_cipher.png");
    if (EqualsNoCase(key, u"scroll"))
        for (int i = 0; i < 3; ++i)
            scrollParts_[i] = LoadBoxPicture(FormatWide(u"inventory\\scroll_%d.jpg", {i + 1}));
}

void LetterBox::update(float dt) {
    Box::update(dt);
    if (!cipher_) return;
    const double distance = std::hypot(g_app.mouseX - kCipherX, g_app.mouseY - kCipherY);
    // The cast drops the fraction, so the sheet snaps at any distance below 10: a pointer 7 right
    // and 7 down is 9.89 away and snaps, one 8 and 6 away is exactly 10 and does not.
    if (static_cast<int>(distance) > kCipherSnapDistance) {
        cipherPlaced_ = false;
        return;
    }
    // cipherPlaced_ limits this to the moment the sheet arrives, and the tag, set to 0 here, stops
    // the story from starting again when the sheet is moved off and back.
    if (!cipherPlaced_ && TagOf(u"amletter3_cipher") == -1) {
        if (g_gameState) g_gameState->setTag(u"amletter3_cipher", 0);
        if (g_eventQueue)
            g_eventQueue->enqueueScript(g_eventQueue->isBusy()
                                            ? u"storybox node8_amletter3"
                                            : u"wait 2.5, storybox node8_amletter3",
                                        nullptr);
    }
    cipherPlaced_ = true;
}

void LetterBox::draw() {
    const std::int16_t alpha = DrawOpacity();
    // Scroll piece offsets are added to this position, so the pieces stay on the scroll wherever
    // open centred it. The cipher place is in view coordinates instead.
    const Vec3 at = document_->position;
    document_->DrawAt(at.x, at.y, 0, alpha);
    const bool laterNode = TagOf(u"current_node") > 1;
    for (int i = 0; i < 3; ++i)
        if (scrollParts_[i] &&
            (TagOf(u"node1_puzzlestate") > kScrollPieces[i].shownAbove || laterNode))
            scrollParts_[i]->DrawAt(at.x + kScrollPieces[i].x, at.y + kScrollPieces[i].y, 0, alpha);
    if (cipher_) {
        const float cx = cipherPlaced_ ? kCipherX : g_app.mouseX,
                    cy = cipherPlaced_ ? kCipherY : g_app.mouseY;
        cipher_->DrawAt(cx - cipher_->imageWidth / 2.0f, cy - cipher_->imageHeight / 2.0f, 0,
                        alpha);
    }
}

void LetterBox::mouseDown(int, int) {
    if (Ready()) secondButton();
}

void LetterBox::keyChar(char16_t) {
    if (Ready()) secondButton();
}

// The document is visited without a null check, so open must have run first.
void LetterBox::ForEachOwnPicture(void (*visit)(Object2D&)) {
    visit(*document_);
    for (auto& part : scrollParts_)
        if (part) visit(*part);
    if (cipher_) visit(*cipher_);
}

void LetterBox::releaseDevice() {
    ForEachOwnPicture([](Object2D& picture) { picture.ReleaseDeviceObjects(); });
}

void LetterBox::restoreDevice() {
    ForEachOwnPicture([](Object2D& picture) { picture.RestoreDeviceObjects(); });
}
