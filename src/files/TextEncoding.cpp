/*
 * Converts between text and the bytes of a UTF-16 file that begins with 0xFEFF.
 */
#include "files/TextEncoding.h"

#include "files/BinaryFields.h"

std::vector<std::uint8_t> EncodeUtf16TextFile(WStringView text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + 2 * text.size());
    AppendUint16(bytes, 0xFEFF);
    AppendWideChars(bytes, text.data(), text.size());
    return bytes;
}

std::optional<WString> DecodeUtf16TextFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || LoadUint16(bytes.data()) != 0xFEFF) return std::nullopt;
    // Whole units after the mark: 7 bytes give (7 - 2) / 2 = 2.
    WString text((bytes.size() - 2) / 2, 0);
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = LoadUint16(bytes.data() + 2 + 2 * i);
    return text;
}
