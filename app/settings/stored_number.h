#pragma once
// Numbers are stored as text: "0x"/"0X" followed by hexadecimal digits (only
// when the text is longer than two characters), else a signed decimal.
#include <optional>
#include <string_view>

namespace zel {

// The number, or nullopt when the text does not convert to a 32-bit value.
// Hexadecimal text up to 0xFFFFFFFF wraps into the signed range.
std::optional<int> ParseStoredNumber(std::string_view text);

}  // namespace zel
