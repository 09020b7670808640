/*
 * Shows one item by its key: open loads the picture and looks up the title and description once,
 * and draw only paints what open stored. The device calls pass through the base box first and then
 * reach the item picture, which exists only after open has run.
 */
#include "ui/ClueBox.h"

#include "files/TextFile.h"
#include "files/TextTable.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "ui/InterfaceSounds.h"
#include "ui/InventoryEntry.h"
#include "ui/SidebarShift.h"

void ClueBox::open(int number, WStringView key) {
    BeginOpen(number);
    playInterfaceSound(u"sounds\\clue.wav");
    SetBackground(u"interface\\cluebox.png", kSidebarBoxShift);
    textRect = OnBackground(kDescriptionRect);
    SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png");
    PlaceButton(0, 70, 0);
    itemPicture_ = LoadBoxPicture(BoxPicturePath(key));
    // The picture must be loaded before this, as its width centres it: on a panel 500 wide a
    // picture of 100 starts 200 from the panel's left edge.
    itemPicture_->position.x =
        static_cast<float>(BackgroundX() + (BackgroundWidth() - itemPicture_->imageWidth) / 2);
    itemPicture_->position.y = static_cast<float>(BackgroundY() + 80);
    title_.clear();
    description_.clear();
    // A key without a row, or a row with too few values, leaves the texts empty and the box still
    // opens.
    if (const auto row = LookUpTableRow(kItemTitlesPath, key, kLongLineCapacity)) {
        if (row->values.size() > 0) title_ = row->values[0];
        if (row->values.size() > 1) description_ = row->values[1];
    }
}

void ClueBox::draw() {
    DrawPanel();
    const std::int16_t alpha = DrawOpacity();
    // The title borrows the left and right edges of the description and has its own band, 25 to
    // 100 below the panel's top.
    if (g_guiServices)
        g_guiServices->text.DrawTextInRect(
            kTitleFont, {textRect.left, BackgroundY() + 25, textRect.right, BackgroundY() + 100}, 1,
            title_, alpha, kTextCentreX | kTextCentreY);
    itemPicture_->DrawAt(itemPicture_->position.x, itemPicture_->position.y, 0, alpha);
    if (!description_.empty() && g_guiServices)
        g_guiServices->text.DrawTextInRect(
            kDescriptionFont, {textRect.left, textRect.top, textRect.right, textRect.bottom}, 1,
            description_, alpha, kDescriptionFlags);
}

void ClueBox::releaseDevice() {
    Box::releaseDevice();
    itemPicture_->ReleaseDeviceObjects();
}

void ClueBox::restoreDevice() {
    Box::restoreDevice();
    itemPicture_->RestoreDeviceObjects();
}
