#pragma once
// The bytes of a UTF-16LE text file: the byte-order mark, then each unit low byte first.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Text.h"

std::vector<std::uint8_t> EncodeUtf16TextFile(WStringView text);
// The text after the byte-order mark; nothing when the bytes do not start with it. A lone last
// byte is dropped.
std::optional<WString> DecodeUtf16TextFile(std::span<const std::uint8_t> bytes);
