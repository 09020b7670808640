/*
 * Gathers the items of one list line and derives its text from their number, how many are found
 * and the names known for them. The text is not updated by itself, so RebuildText has to run after
 * a change to any of these.
 */
#include "screens/ListLine.h"

#include <algorithm>

#include "render/GuiServices.h"
#include "scene/HiddenItem.h"
#include "script/TextBuilder.h"

namespace {

// "<number> <name><suffix>", cut to the line's capacity.
void CountedText(FixedWString<128>& out, int number, WStringView name, WStringView suffix) {
    char16_t digits[12];
    int length = 0;
    // Digits come out last first, so 12 is stored as "21" and then reversed. The loop body runs
    // before the test, so 0 still gives one digit.
    do {
        digits[length++] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0 && length < 12);
    std::reverse(digits, digits + length);
    TextBuilder<127> built;
    built.append(WStringView(digits, std::size_t(length)));
    built.append(u' ');
    built.append(name);
    built.append(suffix);
    out.assign(built.view());
}

}  // namespace

bool ListLine::Add(HiddenItem& item) {
    if (count >= kMaxItems) return false;
    items[std::size_t(count++)] = &item;
    return true;
}

bool ListLine::Contains(const HiddenItem& item) const {
    // Searches the filled slots by address; the slots from count on hold null.
    return std::find(items.begin(), items.begin() + count, &item) != items.begin() + count;
}

void ListLine::RebuildText() {
    if (count == 0) {
        text.clear();
        return;
    }
    const HiddenItem& first = First();
    // A set of 5 with 3 found shows the number 2 and the plural; with 4 found it shows the
    // singular without a number.
    const int remaining = count - found;
    const bool counted = first.partOfSet != 0 && remaining > 1;
    if (!displayName.empty()) {
        if (counted) {
            CountedText(text, remaining, pluralName, {});
        } else {
            text.assign(displayName);
        }
        return;
    }
    if (!counted) {
        text.assign(first.defaultDescription);
        return;
    }
    FixedWString<256> plural;
    if (g_guiServices &&
        g_guiServices->interfaceTexts.GetInterfaceText(first.defaultDescription, plural)) {
        CountedText(text, remaining, plural, {});
    } else {
        // Without a plural in the interface texts, "coin" with 3 left becomes "3 coins".
        CountedText(text, remaining, first.defaultDescription, u"s");
    }
}
