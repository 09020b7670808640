#pragma once
// Four-character codes: the first character is the most significant byte ('2DOB' is
// 0x32444F42). Files store them little-endian, so their bytes read backwards ("BOD2").
#include <cstdint>
#include <string>
#include <string_view>

using KindTag = std::uint32_t;

constexpr KindTag FourCC(const char (&code)[5]) {
    return (KindTag(std::uint8_t(code[0])) << 24) | (KindTag(std::uint8_t(code[1])) << 16) |
           (KindTag(std::uint8_t(code[2])) << 8) | KindTag(std::uint8_t(code[3]));
}

// Object kinds.
inline constexpr KindTag kTagObject2D = FourCC("2DOB");
inline constexpr KindTag kTagAnimation2D = FourCC("2DAN");
inline constexpr KindTag kTagHiddenItem = FourCC("ITEM");
inline constexpr KindTag kTagHotspot = FourCC("SPOT");
inline constexpr KindTag kTagParticleSystem = FourCC("PART");
// Known to the record reader (it is locked by default) but carried by no kind.
inline constexpr KindTag kTagBink = FourCC("BINK");

// Kind chunks.
inline constexpr KindTag kChunkSprite = FourCC("SPRT");
inline constexpr KindTag kChunkAnimation = FourCC("2DSP");
inline constexpr KindTag kChunkItem = FourCC("ITEM");
inline constexpr KindTag kChunkHotspot = FourCC("HOTS");
inline constexpr KindTag kChunkParticles = FourCC("SYST");

// Scene records.
inline constexpr KindTag kRecordSceneName = FourCC("SCEN");
inline constexpr KindTag kRecordScreenType = FourCC("PUZZ");
inline constexpr KindTag kRecordShowInterface = FourCC("SHOW");
inline constexpr KindTag kRecordOutdoor = FourCC("OUTD");
inline constexpr KindTag kRecordSimulateNight = FourCC("FAKE");
inline constexpr KindTag kRecordNeverNight = FourCC("NVNT");
inline constexpr KindTag kRecordSceneEvents = FourCC("EVNT");
inline constexpr KindTag kRecordMusic = FourCC("MUSC");
inline constexpr KindTag kRecordDone = FourCC("DONE");

// "2DOB" for display; bytes outside printable ASCII become '?'.
inline std::string TagText(KindTag tag) {
    std::string text(4, '?');
    for (int i = 0; i < 4; ++i) {
        const char c = char((tag >> (24 - 8 * i)) & 0xFF);
        if (c >= 0x20 && c < 0x7F) text[i] = c;
    }
    return text;
}

// The tag written as four characters; false unless the text is exactly four ASCII characters.
inline bool TagFromText(std::string_view text, KindTag& tag) {
    if (text.size() != 4) return false;
    tag = 0;
    for (char c : text) {
        if (c < 0x20 || c >= 0x7F) return false;
        tag = (tag << 8) | std::uint8_t(c);
    }
    return true;
}
