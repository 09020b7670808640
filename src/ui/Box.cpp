/*
 * Runs a dialog box from opening to fading out: a centred background picture, an optional text and
 * a row of picture buttons. Opening loads the pictures and fixes the text and button rectangles in
 * view pixels, which drawing and hit testing then share. Clicks and keys both end in the first or
 * second button's action, chosen by the box number, followed by a close request. That request goes
 * to the box manager, whose flag turns the per-frame fade from in to out.
 */
#include "ui/Box.h"

#include <algorithm>

#include "files/InterfaceTexts.h"
#include "platform/GameWindow.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "ui/BoxManager.h"
#include "ui/ButtonBoxActions.h"
#include "ui/InterfaceSounds.h"
#include "ui/SidebarShift.h"

std::unique_ptr<Object2D> LoadBoxPicture(WStringView path, std::uint8_t bakedOpacity) {
    auto picture = std::make_unique<Object2D>();
    picture->bakedOpacity = bakedOpacity;
    picture->SetName(path);
    picture->enabled = true;
    picture->shown = true;
    picture->useAlpha = true;
    return picture;
}

Box::~Box() = default;

// Opacity starts at 0 so that update fades the box in; the number is kept because the button
// actions are looked up by it later.
void Box::BeginOpen(int number) {
    active = true;
    opacity = 0;
    boxNumber = static_cast<std::int16_t>(number);
}

// The background must be set before the text rectangle and the buttons, since both are computed
// from its position and size.
void Box::open(int number, WStringView key) {
    BeginOpen(number);
    text.clear();
    if (!key.empty() && g_guiServices) g_guiServices->interfaceTexts.GetInterfaceText(key, text);
    SetBackground(u"interface\\buttonbox.png", SidebarShift());
    // For a 400 by 300 background at (200, 150) the text gets (235, 190) to (565, 370). It ends 80
    // above the lower edge, 10 above the button tops.
    textRect = {BackgroundX() + 35, BackgroundY() + 40, BackgroundX() + BackgroundWidth() - 35,
                BackgroundY() + BackgroundHeight() - 80};
    switch (ButtonsOfBox(number)) {
        case ButtonSet::YesNo:
            SetButton(0, u"interface\\yes.png", u"interface\\yes_over.png");
            SetButton(1, u"interface\\no.png", u"interface\\no_over.png");
            break;
        case ButtonSet::Ok:
            SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png");
            break;
        case ButtonSet::None:
            break;
    }
    // Two buttons sit either side of the single button's place, each 0.65 of its own width away.
    PlaceButton(0, 70, buttonCount == 2 ? -static_cast<int>(0.65f * ButtonWidth(0)) : 0);
    // The offset is truncated: a button 90 wide moves 58 pixels, so two of them leave a gap of 26.
    if (buttonCount == 2) PlaceButton(1, 70, static_cast<int>(0.65f * ButtonWidth(1)));
}

// The manager's close flag alone picks the direction, and the clamps keep opacity between 0 and
// kFullOpacity. Without a manager the box only fades in.
void Box::update(float dt) {
    const bool closing = g_boxManager && g_boxManager->closeRequested();
    if (closing)
        opacity = std::max(0.0f, opacity - kFadePerSecond * dt);
    else
        opacity = std::min(kFullOpacity, opacity + kFadePerSecond * dt);
}

void Box::draw() {
    DrawBackground();
    if (!text.empty() && g_guiServices)
        g_guiServices->text.DrawTextInRect(
            kTextFont, {textRect.left, textRect.top, textRect.right, textRect.bottom}, 1, text,
            DrawOpacity(), kTextFlags);
    DrawButtons();
}

void Box::DrawBackground() {
    if (background)
        background->DrawAt(background->position.x, background->position.y, 0, DrawOpacity());
}

void Box::DrawPanel() {
    DrawBackground();
    DrawButtons();
}

void Box::DrawButtons() {
    const int hovered = hitTest(static_cast<int>(g_app.mouseX), static_cast<int>(g_app.mouseY));
    for (int i = 0; i < buttonCount && i < kMaxButtons; ++i) {
        const ButtonPictures& pictures = buttons[i];
        if (!pictures.normal) continue;
        Object2D* shown = pictures.normal.get();
        // A disabled button without a disabled picture is not drawn, though its slot still counts.
        if (buttonDisabled[i])
            shown = pictures.disabled.get();
        else if (hovered == i && pictures.hover && active)
            shown = pictures.hover.get();
        if (shown)
            shown->DrawAt(static_cast<float>(buttonRects[i].left),
                          static_cast<float>(buttonRects[i].top), 0, DrawOpacity());
    }
}

void Box::mouseDown(int x, int y) {
    if (!Ready()) return;
    const int button = hitTest(x, y);
    if (button < 0) return;
    playClickSound();
    if (button == 0)
        firstButton();
    else if (button == 1)
        secondButton();
}

void Box::mouseUp(int, int) {}

// 13 is Enter and 27 is Escape. Keys bypass hitTest, so Escape also reaches secondButton on a box
// with one button.
void Box::keyChar(char16_t character) {
    if (!Ready()) return;
    if (character == 13)
        firstButton();
    else if (character == 27)
        secondButton();
}

// Gives -1 during any pause state, which stops both clicks and hover pictures. Where rectangles
// overlap, the lowest index wins.
int Box::hitTest(int x, int y) const {
    if (g_boxManager && g_boxManager->pauseState() != BoxManager::kNoPause) return -1;
    for (int i = 0; i < buttonCount && i < kMaxButtons; ++i)
        if (!buttonDisabled[i] && buttonRects[i].Contains(x, y)) return i;
    return -1;
}

void Box::firstButton() {
    RunFirstButtonAction(boxNumber);
    Close();
}

void Box::secondButton() {
    RunSecondButtonAction(boxNumber);
    Close();
}

// Walks all button slots rather than the first buttonCount, so release and restore reach the same
// pictures.
void Box::ForEachPicture(void (*visit)(Object2D&)) {
    if (background) visit(*background);
    for (ButtonPictures& pictures : buttons)
        for (Object2D* picture :
             {pictures.normal.get(), pictures.hover.get(), pictures.disabled.get()})
            if (picture) visit(*picture);
}

void Box::releaseDevice() {
    ForEachPicture([](Object2D& picture) { picture.ReleaseDeviceObjects(); });
}

void Box::restoreDevice() {
    ForEachPicture([](Object2D& picture) { picture.RestoreDeviceObjects(); });
}

// Integer division rounds the margin: a picture 101 narrower than the view starts at 50 plus
// shiftX.
void Box::SetBackground(WStringView path, int shiftX) {
    background = LoadBoxPicture(path);
    background->position.x = static_cast<float>((kViewWidth - background->imageWidth) / 2 + shiftX);
    background->position.y = static_cast<float>((kViewHeight - background->imageHeight) / 2);
}

int Box::BackgroundX() const {
    return background ? static_cast<int>(background->position.x) : 0;
}
int Box::BackgroundY() const {
    return background ? static_cast<int>(background->position.y) : 0;
}
int Box::BackgroundWidth() const {
    return background ? background->imageWidth : 0;
}
int Box::BackgroundHeight() const {
    return background ? background->imageHeight : 0;
}

// An empty path empties that picture's place. The count only grows, so setting slot 1 makes it at
// least 2; index must be below kMaxButtons.
void Box::SetButton(int index, WStringView normal, WStringView hover, WStringView disabled) {
    ButtonPictures& pictures = buttons[index];
    pictures.normal = normal.empty() ? nullptr : LoadBoxPicture(normal);
    pictures.hover = hover.empty() ? nullptr : LoadBoxPicture(hover);
    pictures.disabled = disabled.empty() ? nullptr : LoadBoxPicture(disabled);
    buttonCount = static_cast<std::int16_t>(std::max<int>(buttonCount, index + 1));
}

int Box::ButtonWidth(int index) const {
    const Object2D* normal = buttons[index].normal.get();
    return normal ? normal->imageWidth : 0;
}

// fromBottom reaches to the button's top edge, not its bottom. The rectangle is absolute, so call
// this after SetBackground and SetButton.
void Box::PlaceButton(int index, int fromBottom, int offsetX) {
    const Object2D* normal = buttons[index].normal.get();
    const int width = normal ? normal->imageWidth : 0, height = normal ? normal->imageHeight : 0;
    const int left = BackgroundX() + (BackgroundWidth() - width) / 2 + offsetX;
    const int top = BackgroundY() + BackgroundHeight() - fromBottom;
    buttonRects[index] = {left, top, left + width, top + height};
}

// The size comes from the given rectangle, not the picture: drawing uses only its left and top,
// while hit testing uses all of it.
void Box::PlaceButtonAt(int index, const HitRect& relative) {
    buttonRects[index] = OnBackground(relative);
}

HitRect Box::OnBackground(const HitRect& relative) const {
    return {BackgroundX() + relative.left, BackgroundY() + relative.top,
            BackgroundX() + relative.right, BackgroundY() + relative.bottom};
}

// Only asks for closing; the box stays and fades out through later update calls.
void Box::Close() {
    if (g_boxManager) g_boxManager->requestClose();
}
