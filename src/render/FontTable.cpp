/*
 * Turns the lines of the font table into packed colours and font rows. ReadFontTable gathers the
 * lines of the file and ParseFontTable splits each into columns, where the integer at the start of
 * the first column decides the kind of row. A column that is not there reads as empty text, so a
 * short row yields zeros and no flags instead of failing.
 */
#include "render/FontTable.h"

#include <algorithm>
#include <cstdint>

#include "files/TextFile.h"
#include "files/Tokenizer.h"
#include "platform/NameMatch.h"
#include "render/Font.h"

namespace {

constexpr std::size_t kShortestRow = 5;

std::vector<WStringView> SplitColumns(WStringView line) {
    std::vector<WStringView> columns;
    TokenCursor cursor(line);
    while (const std::optional<WStringView> column = NextToken(cursor, kTableSeparators)) {
        columns.push_back(*column);
    }
    return columns;
}

// The leading decimal integer of a text (spaces, a sign, digits), 0 when there is none; values
// beyond the 32-bit range are clamped.
std::int32_t LeadingInteger(WStringView text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    long long value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        // Capping after each digit keeps the product from overflowing however many digits follow.
        // The cap is 2^31 and not one less, so that -2147483648 keeps its exact value.
        value = std::min<long long>(value * 10 + (text[at++] - u'0'), 1LL << 31);
    }
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

WStringView Column(const std::vector<WStringView>& columns, std::size_t index) {
    return index < columns.size() ? columns[index] : WStringView();
}

std::uint32_t ColourOf(const std::vector<WStringView>& columns) {
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < 4; ++i) {  // alpha (the row's marker), red, green, blue
        // Columns 255, 128, 0 and 64 pack to 0xFF800040. The mask keeps the low byte only, so 256
        // turns into 0 and -1 into 255.
        packed =
            (packed << 8) | (static_cast<std::uint32_t>(LeadingInteger(Column(columns, i))) & 0xFF);
    }
    return packed;
}

FontRow FontRowOf(const std::vector<WStringView>& columns) {
    FontRow row;
    row.faceName = Column(columns, 0);
    row.size = LeadingInteger(Column(columns, 1));
    const WStringView style = Column(columns, 2);
    const WStringView effect = Column(columns, 3);
    // The words are looked for anywhere in the column, so "bolditalic" sets both style flags.
    if (ContainsNoCase(style, u"bold")) row.flags |= kFontBold;
    if (ContainsNoCase(style, u"italic")) row.flags |= kFontItalic;
    if (ContainsNoCase(effect, u"shadow")) row.flags |= kFontShadow;
    if (ContainsNoCase(effect, u"stroke")) row.flags |= kFontOutline;
    return row;
}

}  // namespace

FontTable ParseFontTable(std::span<const WString> lines) {
    FontTable table;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() < kShortestRow) break;
        const std::vector<WStringView> columns = SplitColumns(lines[i]);
        const std::int32_t first = LeadingInteger(Column(columns, 0));
        // A face name without leading digits reads as 0 and so goes to the font branch; a name
        // that began with a number from 1 to 255 would be taken for a colour.
        if (first >= 1 && first <= 255) {
            if (table.colours.size() == kTextColourCount) break;
            table.colours.push_back(ColourOf(columns));
        } else if (table.fonts.size() < kFontSlotCount) {
            table.fonts.push_back(FontRowOf(columns));
        }
    }
    return table;
}

FontTable ReadFontTable(MemoryFile& file) {
    std::vector<WString> lines;
    while (std::optional<WString> line = ReadTextLine(file, kShortLineCapacity)) {
        lines.push_back(std::move(*line));
    }
    return ParseFontTable(lines);
}

FontTable ReadFontTable() {
    std::unique_ptr<MemoryFile> file = OpenTextFile(kFontTablePath);
    return file ? ReadFontTable(*file) : FontTable();
}
