// Texts: the interface keys that the engine and the scripts ask for, the font table against the
// game's font files, and whether each button box's text fits its box in its font.
#include <sstream>

#include "app/check/ContentChecker.h"
#include "files/EngineTextKeys.h"
#include "files/InterfaceTexts.h"
#include "files/NoCase.h"
#include "files/TextFile.h"
#include "files/TextTable.h"
#include "files/Tokenizer.h"
#include "platform/RecordingRenderDevice.h"
#include "puzzles/CannonballScreen.h"
#include "puzzles/ClueScreen.h"
#include "puzzles/DecodeScreen.h"
#include "render/FontFaces.h"
#include "render/FontTable.h"
#include "render/GuiText.h"
#include "ui/Box.h"
#include "ui/BoxManager.h"
#include "ui/ClueBox.h"
#include "ui/InventoryEntry.h"
#include "ui/SidebarLayout.h"
#include "ui/StoryBox.h"

namespace {

const std::string kInterfaceFile = "text\\interface.txt";
const std::string kFontFile = "text\\font.txt";

std::string Quoted(WStringView text) {
    return "\"" + Utf16ToUtf8(text) + "\"";
}

// The first row with the key wins, whatever its case. The pointer leads into the caller's vector,
// which must stay alive and unchanged while it is used; null means that the key has no row.
const InterfaceTextRecord* FindRecord(const std::vector<InterfaceTextRecord>& records,
                                      WStringView key) {
    for (const InterfaceTextRecord& record : records)
        if (EqualsNoCase(record.key, key)) return &record;
    return nullptr;
}

TextRect AsText(const HitRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Touching the edge still fits: text 300 pixels wide fits a rectangle 300 wide, while 301 does
// not. Both directions have to hold.
bool Fits(const WrappedText& wrapped, const TextRect& rect) {
    return wrapped.width <= rect.Width() && wrapped.height <= rect.Height();
}

// "W x H pixels in RW x RH (font F)"
std::string Overflow(const WrappedText& wrapped, const TextRect& rect, int font) {
    return std::to_string(wrapped.width) + " x " + std::to_string(wrapped.height) + " pixels in " +
           std::to_string(rect.Width()) + " x " + std::to_string(rect.Height()) + " (font " +
           std::to_string(font) + ")";
}

}  // namespace

void ContentChecker::CheckInterfaceKeys() {
    const std::vector<InterfaceTextRecord> records = ReadInterfaceTextRecords();
    // Ends the check here, as otherwise every key would get a report of its own for the same
    // cause.
    if (records.empty()) {
        Report({kInterfaceFile, ""},
               "the interface text table is missing or empty: every text "
               "shows \"Interface Text Not Found\"");
        return;
    }
    for (const EngineTextKey& engineKey : kEngineTextKeys) {
        // A key without screen types is always asked for. Otherwise the types are separated by
        // blanks and one that the game has is enough: with "clues decode", a game with only a
        // decode screen needs the row.
        bool asked = engineKey.screenTypes[0] == '\0';
        std::istringstream types(engineKey.screenTypes);
        for (std::string type; !asked && types >> type;) asked = HasScreenType(Utf8ToUtf16(type));
        if (asked && !FindRecord(records, engineKey.key))
            Report({kInterfaceFile, ""}, "no row for " + Quoted(engineKey.key) +
                                             ", which the engine shows (as \"Interface Text Not "
                                             "Found\" without it)");
    }
    // These keys come from the scripts, so the report points to the command and not to the table.
    // The list is filled by WalkAllScripts, which has to run first.
    for (const BoxText& boxText : boxTexts_) {
        if (!FindRecord(records, boxText.key))
            Report(boxText.place, "buttonbox " + std::to_string(boxText.box) + " " +
                                      Quoted(boxText.key) + ": " + kInterfaceFile +
                                      " has no row for it");
    }
}

void ContentChecker::CheckFonts() {
    const FontFaces faces = ReadGameFontFaces();
    // Without any face each row of the font table would fail to match, so this one report stands
    // for them all.
    if (faces.size() == 0) {
        Report({Utf16ToUtf8(kGameFontFolder), ""}, "no usable font file (*.ttf): no text shows");
        return;
    }
    const FontTable table = ReadFontTable();
    if (table.fonts.empty()) Report({kFontFile, ""}, "no font rows: no text shows");
    for (std::size_t i = 0; i < table.fonts.size(); ++i) {
        const FontRow& row = table.fonts[i];
        // Bold and italic take part in the choice of the face, but only a missing family is
        // reported; a family that lacks the wanted style passes.
        const FaceChoice choice = faces.Match(row.faceName.view(), (row.flags & kFontBold) != 0,
                                              (row.flags & kFontItalic) != 0);
        if (!choice.familyFound)
            Report({kFontFile, "font " + std::to_string(i)},
                   "no font file of the family " + Quoted(row.faceName.view()) + " in " +
                       Utf16ToUtf8(kGameFontFolder) + " (the text falls back to another face)");
    }
}

// Measures texts with the game's own fonts and the rectangles and flags that the boxes and screens
// define themselves, so a changed layout carries over to the check. The texts opened by scripts
// come from lists that WalkAllScripts fills.
void ContentChecker::CheckTextFit() {
    const std::vector<InterfaceTextRecord> records = ReadInterfaceTextRecords();
    RecordingRenderDevice device;
    GuiText text;
    text.LoadFonts(device, ReadGameFontFaces(), ReadFontTable());
    if (!text.FontAt(Box::kTextFont)) return;  // reported by the font check

    auto checkBox = [&](const CheckPlace& place, int number, WStringView key) {
        const InterfaceTextRecord* record = FindRecord(records, key);
        if (!record) return;  // reported by the key check
        // Only the plain button box draws its text in textRect; the other numbers are panels
        // of their own.
        const std::unique_ptr<Box> box = CreateBoxForNumber(number);
        // The reference gives typeid a plain object to look at. The comparison is exact: a class
        // derived from Box is turned down, which a dynamic_cast to Box would let through.
        const Box& made = *box;
        if (typeid(made) != typeid(Box)) return;
        // The box is opened before its textRect is read, so the rectangle measured is that of the
        // opened box with this number.
        box->open(number, {});
        const TextRect rect = AsText(box->textRect);
        const WrappedText wrapped =
            text.MeasureWrapped(Box::kTextFont, rect, record->text.view(), Box::kTextFlags);
        if (Fits(wrapped, rect)) return;
        Report(place, "the text of " + Quoted(key) + " does not fit button box " +
                          std::to_string(number) + ": " + Overflow(wrapped, rect, Box::kTextFont));
    };
    auto checkPanel = [&](WStringView key) {
        const InterfaceTextRecord* record = FindRecord(records, key);
        if (!record || !text.FontAt(kPanelTextFont)) return;
        // Only the size matters for the fit, so the panel's rectangle can start at 0, 0 instead of
        // its position on the screen.
        const TextRect rect{0, 0, kPanelTextWidth, kPanelTextHeight};
        const WrappedText wrapped = text.MeasureWrapped(kPanelTextFont, rect, record->text.view(),
                                                        kTextCentreX | kTextCentreY);
        if (Fits(wrapped, rect)) return;
        Report({kInterfaceFile, "row " + Quoted(key)},
               "the text does not fit the side panel: " + Overflow(wrapped, rect, kPanelTextFont));
    };
    // Keys that the engine shows in a button box are measured in box number 0. Keys with any other
    // place than the two named here are not measured in this loop.
    for (const EngineTextKey& engineKey : kEngineTextKeys) {
        if (engineKey.place == EngineTextPlace::ButtonBox)
            checkBox({kInterfaceFile, "row " + Quoted(engineKey.key)}, 0, engineKey.key);
        else if (engineKey.place == EngineTextPlace::SidePanel)
            checkPanel(engineKey.key);
    }
    // The same check for the scripts' boxes, now with the number each command gives and the
    // command's place in the report.
    for (const BoxText& boxText : boxTexts_) checkBox(boxText.place, boxText.box, boxText.key);
    CheckBoxTextFit(text);
    CheckPuzzleColumnFit(records, text);
}

// Measures what cluebox and storybox commands open. Each half depends on its own font, so a
// missing one skips only that half.
void ContentChecker::CheckBoxTextFit(GuiText& text) {
    if (text.FontAt(ClueBox::kDescriptionFont)) {
        const TextRect rect = AsText(ClueBox::kDescriptionRect);
        for (const OpenedText& item : clueItems_) {
            const auto row = LookUpTableRow(kItemTitlesPath, item.key, kLongLineCapacity);
            // The text measured is the second value of the row. A row with a single value has none
            // and is passed over.
            if (!row || row->values.size() < 2) continue;
            const WrappedText wrapped = text.MeasureWrapped(
                ClueBox::kDescriptionFont, rect, row->values[1], ClueBox::kDescriptionFlags);
            if (Fits(wrapped, rect)) continue;
            Report(item.place, "cluebox " + Quoted(item.key) + ": its text in " +
                                   Utf16ToUtf8(kItemTitlesPath) + " does not fit the clue box: " +
                                   Overflow(wrapped, rect, ClueBox::kDescriptionFont));
        }
    }
    if (text.FontAt(StoryBox::kParagraphFont)) {
        // The story box falls back to ever bigger panels: only what its last one cannot hold
        // does not fit.
        const StoryBox::Panel& largest = std::end(StoryBox::kPanels)[-1];
        // A passage that is too big for a smaller panel gets no report as long as this one holds
        // it.
        const TextRect rect = AsText(largest.textRect);
        StoryBox story;
        for (const OpenedText& passage : storyPassages_) {
            // One story box serves all passages: each ReadPassage has to come before the
            // measuring, which works on the passage read last.
            story.ReadPassage(passage.key);
            const int height = story.MeasureParagraphs(text, rect);
            // Only the height is compared; the rectangle's width goes into the measuring. A
            // passage exactly as high as the panel fits.
            if (height <= rect.Height()) continue;
            Report(passage.place, "storybox " + Quoted(passage.key) + ": its passage in " +
                                      Utf16ToUtf8(kStoryTextPath) +
                                      " does not fit the story box's largest panel (" +
                                      Utf16ToUtf8(largest.picture) +
                                      "): " + std::to_string(height) + " pixels high in " +
                                      std::to_string(rect.Width()) + " x " +
                                      std::to_string(rect.Height()) + " (font " +
                                      std::to_string(StoryBox::kParagraphFont) + ")");
        }
    }
}

void ContentChecker::CheckPuzzleColumnFit(const std::vector<InterfaceTextRecord>& records,
                                          GuiText& text) {
    auto report = [&](WStringView key, const std::string& screen, const std::string& overflow) {
        Report({kInterfaceFile, "row " + Quoted(key)},
               "the text does not fit the " + screen + " screen's side column: " + overflow);
    };
    // Each key in a rectangle of its own.
    auto checkColumn = [&](WStringView screenType, const std::string& screen,
                           const TextColumn& column) {
        // A game without this kind of screen never shows these texts, so they are not measured for
        // it.
        if (!HasScreenType(screenType) || !text.FontAt(kPanelTextFont)) return;
        // The column's first rectangle serves for all its keys: each text is measured against its
        // full size, without taking off the room of the texts before it.
        const TextRect& rect = column.first;
        for (const WStringView key : column.keys) {
            const InterfaceTextRecord* record = FindRecord(records, key);
            if (!record) continue;  // reported by the key check
            const WrappedText wrapped = text.MeasureWrapped(
                kPanelTextFont, rect, record->text.view(), kTextCentreX | kTextCentreY);
            if (!Fits(wrapped, rect)) report(key, screen, Overflow(wrapped, rect, kPanelTextFont));
        }
    };
    checkColumn(u"clues", "clue", ClueScreen::kTextColumn);
    checkColumn(u"decode", "decode", DecodeScreen::kTextColumn);

    // The cannonball's hints follow each other in one rectangle: the first that runs past its
    // bottom or sides does not fit.
    if (!HasScreenType(u"cannonball") || !text.FontAt(CannonballScreen::kHintFont)) return;
    const TextRect& column = CannonballScreen::kHintRect;
    // Moves down the column as hints are placed. In a column from 100 to 300 with a gap of 10, two
    // hints 60 high put it at 170 and then 240; a third hint of 60 just fits, one of 61 does not.
    int top = column.top;
    for (const WStringView key : kCannonballHintKeys) {
        const InterfaceTextRecord* record = FindRecord(records, key);
        // A hint without a row takes up no room here, so the next one is measured from the same
        // top.
        if (!record) continue;
        // Keeps the sides and the bottom of the column, so its height is the room that the earlier
        // hints have left.
        const TextRect rect{column.left, top, column.right, column.bottom};
        const WrappedText wrapped = text.MeasureWrapped(
            CannonballScreen::kHintFont, rect, record->text.view(), CannonballScreen::kHintFlags);
        if (!Fits(wrapped, rect)) {
            report(key, "cannonball",
                   Overflow(wrapped, rect, CannonballScreen::kHintFont) +
                       " (below the hints before it)");
            // Later hints would start from a position that is already past the column, so only the
            // first that fails is reported.
            return;
        }
        top += wrapped.height + CannonballScreen::kHintTextGap;
    }
}
