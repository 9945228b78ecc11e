#pragma once
// Comparison of settings names without regard to ASCII case; other bytes
// (for example those of multibyte characters) must match exactly.
#include <algorithm>
#include <string_view>

namespace zel::os {

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace zel::os
