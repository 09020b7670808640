/*
 * Turns the settings text into raw bytes by name and lays those over the globals of g_app, and
 * formats the globals back into text. Loading runs from ParseSettings, which splits lines and
 * words, through ParseValue, which encodes the data as little-endian bytes, to ReadInto, which
 * copies them into a 32-bit integer. g_app.windowTitle picks the file, so it must be set before
 * LoadSettings or SaveSettings runs.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <charconv>

#include "platform/AtomicFile.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "platform/UserFolders.h"

namespace {

// The result is a view into the caller's characters, not a copy. A carriage return is dropped at
// the end, so lines ending in CR LF parse like the others.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The next space-separated word of `text`, removed from it.
std::string_view TakeWord(std::string_view& text) {
    text = Trim(text);
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// Parses the magnitude as unsigned and negates it by wrapping, so the lowest value works too: for
// 32 bits "-2147483648" has the magnitude 0x80000000, which the signed type cannot hold.
// "0xFFFFFFFF" comes out as -1. On failure `value` is left alone.
template <class Int>
bool ParseInteger(std::string_view text, Int& value) {
    int base = 10;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    using Unsigned = std::make_unsigned_t<Int>;
    Unsigned magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The number must use up the whole text: "7x" stops early and is refused, as is a bare "0x",
    // read in base 10 as 0 with the x left over.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    value = static_cast<Int>(negative ? Unsigned(0) - magnitude : magnitude);
    return true;
}

// Shifting makes the byte order independent of the host: 7 as a dword becomes 07 00 00 00.
template <class Int>
std::vector<std::uint8_t> LittleEndian(Int value) {
    std::vector<std::uint8_t> bytes(sizeof(Int));
    for (std::size_t i = 0; i < sizeof(Int); ++i)
        bytes[i] =
            static_cast<std::uint8_t>(static_cast<std::make_unsigned_t<Int>>(value) >> (8 * i));
    return bytes;
}

bool ParseHexBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        std::uint8_t byte = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        // A pair such as "1g" parses its first digit without an error, so the end position is
        // checked as well.
        if (error != std::errc() || end != text.data() + i + 2) return false;
        bytes.push_back(byte);
    }
    return true;
}

bool ParseValue(std::string_view type, std::string_view data, std::vector<std::uint8_t>& bytes) {
    if (type == "dword") {
        std::int32_t value = 0;
        if (!ParseInteger(data, value)) {
            std::uint32_t unsignedValue = 0;
            if (!ParseInteger(data, unsignedValue)) return false;
            value = static_cast<std::int32_t>(unsignedValue);
        }
        bytes = LittleEndian(value);
        return true;
    }
    if (type == "qword") {
        std::int64_t value = 0;
        if (!ParseInteger(data, value)) return false;
        bytes = LittleEndian(value);
        return true;
    }
    if (type == "binary") return ParseHexBytes(data, bytes);
    if (type == "string") {
        // Two bytes a unit, low byte first, then a two-byte terminator: "7" becomes 37 00 00 00,
        // which still fits ReadInto's four bytes and reads as 55, while two units make six bytes
        // and are refused there.
        const WString text = Utf8ToUtf16(data);
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<std::uint8_t>(unit));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return true;
    }
    return false;
}

// A value of at most 4 bytes replaces the low bytes of the slot; a longer one is refused.
bool ReadInto(const SettingValues& values, const char* name, std::int32_t& slot) {
    const auto it = values.find(name);
    if (it == values.end() || it->second.size() > 4) return false;
    // A short value keeps the slot's upper bytes: the single byte 02 over 0x00000107 gives
    // 0x00000102. A value of no bytes counts as read and changes nothing.
    std::uint32_t bits = static_cast<std::uint32_t>(slot);
    for (std::size_t i = 0; i < it->second.size(); ++i)
        bits = (bits & ~(0xFFu << (8 * i))) | (std::uint32_t(it->second[i]) << (8 * i));
    slot = static_cast<std::int32_t>(bits);
    return true;
}

}  // namespace

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
}

SettingValues ParseSettings(std::string_view text) {
    SettingValues values;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trim(text.substr(0, end));
        // Skips the newline too; the limit keeps the last line in range when it has none.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#') continue;
        const std::string_view name = TakeWord(line);
        const std::string_view type = TakeWord(line);
        // A string keeps its inner spaces; the other types are one word.
        const std::string_view data = type == "string" ? Trim(line) : TakeWord(line);
        if (type != "string" && !Trim(line).empty()) continue;
        std::vector<std::uint8_t> bytes;
        // A line that fails here leaves an earlier value of the same name in place.
        if (ParseValue(type, data, bytes)) values[std::string(name)] = std::move(bytes);
    }
    return values;
}

std::string FormatSettings(std::int32_t music, std::int32_t sound, std::int32_t fullscreen,
                           std::int32_t slot) {
    return "Music dword " + std::to_string(music) + "\nSound dword " + std::to_string(sound) +
           "\nFullscreen dword " + std::to_string(fullscreen) + "\nSlot dword " +
           std::to_string(slot) + "\n";
}

std::filesystem::path SettingsFilePath(WStringView title) {
    return ConfigHomeFolder() / "brackwell" / SafeFileName(title) / "settings";
}

void LoadSettings() {
    const std::filesystem::path path = SettingsFilePath(g_app.windowTitle);
    std::string text;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // A first run: every value takes its default, and nothing is written yet.
        text.clear();
    } else if (!ReadWholeFile(path, text)) {
        Trace(u"Settings could not be read; keeping the values in memory");
        return;
    }
    const SettingValues values = ParseSettings(text);
    // ReadInto needs a 32-bit slot, so the flag travels through an integer; any nonzero result
    // turns full screen on.
    std::int32_t fullscreen = g_app.fullscreen ? 1 : 0;
    if (!ReadInto(values, "Music", g_app.musicVolume))
        g_app.musicVolume = SettingDefaults::musicVolume;
    if (!ReadInto(values, "Sound", g_app.soundVolume))
        g_app.soundVolume = SettingDefaults::soundVolume;
    if (!ReadInto(values, "Fullscreen", fullscreen))
        fullscreen = SettingDefaults::fullscreen ? 1 : 0;
    if (!ReadInto(values, "Slot", g_app.currentSlot)) g_app.currentSlot = SettingDefaults::slot;
    g_app.fullscreen = fullscreen != 0;
}

bool SaveSettings() {
    // The text is built from the four globals alone, so other names in the old file are not
    // carried over.
    const bool saved =
        WriteFileAtomically(SettingsFilePath(g_app.windowTitle),
                            FormatSettings(g_app.musicVolume, g_app.soundVolume,
                                           g_app.fullscreen ? 1 : 0, g_app.currentSlot));
    if (!saved) Trace(u"Settings could not be saved");
    return saved;
}
