#pragma once
// The arithmetic mappings between a Shift-JIS pair and the 7-bit JIS row/cell bytes.
// Byte arithmetic wraps modulo 256; lead bytes outside JIS X 0208 go through unchanged rules.
#include <cstdint>

namespace zel {

struct BytePair {
  std::uint8_t first;
  std::uint8_t second;
};

inline BytePair ShiftJisToJis(std::uint8_t s1, std::uint8_t s2) {
  std::uint8_t base = s1 <= 0x9F ? 0x70 : 0xB0;
  std::uint8_t j1 = static_cast<std::uint8_t>((s1 - base) * 2);
  std::uint8_t j2;
  if (s2 < 0x9F) {
    j2 = static_cast<std::uint8_t>(s2 < 0x7F ? s2 - 0x1F : s2 - 0x20);
    j1 = static_cast<std::uint8_t>(j1 - 1);
  } else {
    j2 = static_cast<std::uint8_t>(s2 - 0x7E);
  }
  return {j1, j2};
}

inline BytePair JisToShiftJis(std::uint8_t j1, std::uint8_t j2) {
  std::uint8_t s1;
  std::uint8_t s2;
  if (j1 & 1) {
    s1 = static_cast<std::uint8_t>((j1 >> 1) + 0x71);
    s2 = static_cast<std::uint8_t>(j2 + 0x1F);
    if (s2 >= 0x7F) s2 = static_cast<std::uint8_t>(s2 + 1);
  } else {
    s1 = static_cast<std::uint8_t>((j1 >> 1) + 0x70);
    s2 = static_cast<std::uint8_t>(j2 + 0x7E);
  }
  if (s1 > 0x9F) s1 = static_cast<std::uint8_t>(s1 + 0x40);
  return {s1, s2};
}

inline bool IsSjisFirst(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool IsSjisSecond(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
inline bool IsHalfWidthKana(unsigned b) { return b >= 0xA0 && b <= 0xDF; }
inline bool IsEucDoubleByte(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

}  // namespace zel
