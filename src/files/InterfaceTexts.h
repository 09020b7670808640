#pragma once
// The interface texts of "text\interface.txt": one record per row, in file order, kept by the
// Gui for the whole run. The window title and the start-up error boxes read the same file the
// same way before the Gui exists.
#include <vector>

#include "platform/Text.h"

inline constexpr WStringView kInterfaceTextPath = u"text\\interface.txt";
inline constexpr WStringView kInterfaceTextNotFound = u"Interface Text Not Found";

struct InterfaceTextRecord {
    FixedWString<32> key;
    FixedWString<256> text;  // quotes removed, override applied
};

// The records of the interface table (empty when the file is missing).
std::vector<InterfaceTextRecord> ReadInterfaceTextRecords();

class InterfaceTexts {
public:
    void LoadInterfaceTexts() { records_ = ReadInterfaceTextRecords(); }
    // Writes the fallback "Interface Text Not Found", then the text of the first record whose
    // key equals `key` (ASCII case ignored); false when there is none.
    bool GetInterfaceText(WStringView key, FixedWString<256>& destination) const;
    const std::vector<InterfaceTextRecord>& records() const { return records_; }

private:
    std::vector<InterfaceTextRecord> records_;
};

// The text of the key "title" (its first row), empty when there is none.
FixedWString<256> ReadWindowTitle();

// The caption and text of a start-up error box: "Error" and "Invalid error message" unless the
// table gives them; when a key occurs twice the later row wins.
struct ErrorBoxTexts {
    FixedWString<256> caption{u"Error"};
    FixedWString<256> text{u"Invalid error message"};
};
ErrorBoxTexts ReadErrorBoxTexts(WStringView captionKey, WStringView textKey);
