// Texts: the interface keys that the engine and the scripts ask for, the font table against the
// game's font files, and whether each button box's text fits its box in its font.
#include <sstream>

#include "app/check/ContentChecker.h"
#include "files/EngineTextKeys.h"
#include "files/InterfaceTexts.h"
#include "files/NoCase.h"
#include "files/Tokenizer.h"
#include "platform/RecordingRenderDevice.h"
#include "render/FontFaces.h"
#include "render/FontTable.h"
#include "render/GuiText.h"
#include "ui/Box.h"
#include "ui/BoxManager.h"
#include "ui/SidebarLayout.h"

namespace {

const std::string kInterfaceFile = "text\\interface.txt";
const std::string kFontFile = "text\\font.txt";

std::string Quoted(WStringView text) {
    return "\"" + Utf16ToUtf8(text) + "\"";
}

const InterfaceTextRecord* FindRecord(const std::vector<InterfaceTextRecord>& records,
                                      WStringView key) {
    for (const InterfaceTextRecord& record : records)
        if (EqualsNoCase(record.key, key)) return &record;
    return nullptr;
}

}  // namespace

void ContentChecker::CheckInterfaceKeys() {
    const std::vector<InterfaceTextRecord> records = ReadInterfaceTextRecords();
    if (records.empty()) {
        Report({kInterfaceFile, ""},
               "the interface text table is missing or empty: every text "
               "shows \"Interface Text Not Found\"");
        return;
    }
    for (const EngineTextKey& engineKey : kEngineTextKeys) {
        bool asked = engineKey.screenTypes[0] == '\0';
        std::istringstream types(engineKey.screenTypes);
        for (std::string type; !asked && types >> type;) asked = HasScreenType(Utf8ToUtf16(type));
        if (asked && !FindRecord(records, engineKey.key))
            Report({kInterfaceFile, ""}, "no row for " + Quoted(engineKey.key) +
                                             ", which the engine shows (as \"Interface Text Not "
                                             "Found\" without it)");
    }
    for (const BoxText& boxText : boxTexts_) {
        if (!FindRecord(records, boxText.key))
            Report(boxText.place, "buttonbox " + std::to_string(boxText.box) + " " +
                                      Quoted(boxText.key) + ": " + kInterfaceFile +
                                      " has no row for it");
    }
}

void ContentChecker::CheckFonts() {
    const FontFaces faces = ReadGameFontFaces();
    if (faces.size() == 0) {
        Report({Utf16ToUtf8(kGameFontFolder), ""}, "no usable font file (*.ttf): no text shows");
        return;
    }
    const FontTable table = ReadFontTable();
    if (table.fonts.empty()) Report({kFontFile, ""}, "no font rows: no text shows");
    for (std::size_t i = 0; i < table.fonts.size(); ++i) {
        const FontRow& row = table.fonts[i];
        const FaceChoice choice = faces.Match(row.faceName.view(), (row.flags & kFontBold) != 0,
                                              (row.flags & kFontItalic) != 0);
        if (!choice.familyFound)
            Report({kFontFile, "font " + std::to_string(i)},
                   "no font file of the family " + Quoted(row.faceName.view()) + " in " +
                       Utf16ToUtf8(kGameFontFolder) + " (the text falls back to another face)");
    }
}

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
        const Box& made = *box;
        if (typeid(made) != typeid(Box)) return;
        box->open(number, {});
        const HitRect& r = box->textRect;
        const TextRect rect{r.left, r.top, r.right, r.bottom};
        const WrappedText wrapped =
            text.MeasureWrapped(Box::kTextFont, rect, record->text.view(), Box::kTextFlags);
        if (wrapped.width <= rect.Width() && wrapped.height <= rect.Height()) return;
        Report(place, "the text of " + Quoted(key) + " does not fit button box " +
                          std::to_string(number) + ": " + std::to_string(wrapped.width) + " x " +
                          std::to_string(wrapped.height) + " pixels in " +
                          std::to_string(rect.Width()) + " x " + std::to_string(rect.Height()) +
                          " (font " + std::to_string(Box::kTextFont) + ")");
    };
    auto checkPanel = [&](WStringView key) {
        const InterfaceTextRecord* record = FindRecord(records, key);
        if (!record || !text.FontAt(kPanelTextFont)) return;
        const TextRect rect{0, 0, kPanelTextWidth, kPanelTextHeight};
        const WrappedText wrapped = text.MeasureWrapped(kPanelTextFont, rect, record->text.view(),
                                                        kTextCentreX | kTextCentreY);
        if (wrapped.width <= rect.Width() && wrapped.height <= rect.Height()) return;
        Report({kInterfaceFile, "row " + Quoted(key)},
               "the text does not fit the side panel: " + std::to_string(wrapped.width) + " x " +
                   std::to_string(wrapped.height) + " pixels in " + std::to_string(rect.Width()) +
                   " x " + std::to_string(rect.Height()) + " (font " +
                   std::to_string(kPanelTextFont) + ")");
    };
    for (const EngineTextKey& engineKey : kEngineTextKeys) {
        if (engineKey.place == EngineTextPlace::ButtonBox)
            checkBox({kInterfaceFile, "row " + Quoted(engineKey.key)}, 0, engineKey.key);
        else if (engineKey.place == EngineTextPlace::SidePanel)
            checkPanel(engineKey.key);
    }
    for (const BoxText& boxText : boxTexts_) checkBox(boxText.place, boxText.box, boxText.key);
}
