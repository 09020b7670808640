#pragma once
// Which glyph slot of a font draws a character. Slots 32 to 255 hold the characters of the same
// code; slots 256 to 511 hold the characters 1000 to 1255 (the Cyrillic block). A character of
// 1000 or more uses slot c - 744, any other character slot c, so the characters 256 to 511 are
// drawn with the glyphs of 1000 to 1255. Characters below 32 have no glyph.
#include <array>

constexpr int kGlyphSlotCount = 512;
constexpr int kFirstGlyphSlot = 32;
constexpr int kHighSlotOffset = 744;  // slot 256 is character 1000

// The slot a character is drawn from; kGlyphSlotCount or more when it has none (characters
// 512 to 999 and above 1255). Only meaningful for characters of 32 and above.
constexpr int GlyphSlotOf(char16_t c) {
    return c >= 1000 ? c - kHighSlotOffset : c;
}

// The character rasterised into a slot.
constexpr char32_t CharacterOfSlot(int slot) {
    return slot < 256 ? char32_t(slot) : char32_t(slot + kHighSlotOffset);
}

// The symbol set: the cryptogram's symbol alphabet, and what the symbol pass of text layout
// draws a second time. These are the characters 256 to 511 whose slots hold glyphs that read as
// runes to a player of Latin text (Coptic and old Cyrillic shapes, in DejaVu Sans among others);
// the comment after each gives the glyph the slot is rasterised from.
inline constexpr std::array<char16_t, 26> kSymbolSet = {
    256,  // U+03E8 Coptic hori
    258,  // U+03EA Coptic gangia
    260,  // U+03EC Coptic shima
    262,  // U+03EE Coptic dei
    264,  // U+03F0 kappa symbol
    268,  // U+03F4 capital theta symbol
    270,  // U+03F6 reversed lunate epsilon
    271,  // U+03F7 capital sho
    297,  // U+0411 be
    300,  // U+0414 de
    302,  // U+0416 zhe
    304,  // U+0418 i
    307,  // U+041B el
    311,  // U+041F pe
    316,  // U+0424 ef
    318,  // U+0426 tse
    319,  // U+0427 che
    320,  // U+0428 sha
    326,  // U+042E yu
    327,  // U+042F ya
    378,  // U+0462 yat
    382,  // U+0466 little yus
    386,  // U+046A big yus
    392,  // U+0470 psi
    408,  // U+0480 koppa
    410,  // U+0482 thousands sign
};

constexpr bool IsSymbolCharacter(char16_t c) {
    for (char16_t s : kSymbolSet) {
        if (s == c) return true;
    }
    return false;
}
