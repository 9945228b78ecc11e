/*
 * Converts stored number text to an int: "0x"-prefixed hexadecimal or signed decimal, and in both
 * cases the whole text must be used up.
 */
#include "app/settings/stored_number.h"

#include <charconv>
#include <cstdint>

namespace zel {

std::optional<int> ParseStoredNumber(std::string_view text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // "0x" alone has only two characters and goes to the decimal branch, where it fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(first + 2, last, value, 16);
    if (error != std::errc() || end != last) return std::nullopt;
    // Values above INT_MAX wrap around, so "0xFFFFFFFF" gives -1 and "0x80000000" gives INT_MIN.
    return static_cast<int>(value);
  }
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // Empty text, trailing characters as in "12 ", and decimal values outside int all give nullopt.
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace zel
