#include "engine/conversion_label.h"

namespace zel {

std::string ConversionLabel(std::uint8_t codes) {
  static constexpr const char* kInputNames[] = {"", "Shift-JIS", "EUC", "JIS", "Ascii", "Unknown", "Binary"};
  static constexpr const char* kOutputNames[] = {"Shift-JIS", "EUC", "JIS"};
  const unsigned input = codes & 0x0F;
  const unsigned output = codes >> 4;
  if (input >= std::size(kInputNames)) return std::string();
  std::string label = kInputNames[input];
  // Only the three kanji codes can be converted into another one.
  if (input >= 1 && input <= 3 && output <= 2 && output != input - 1) {
    label += " to ";
    label += kOutputNames[output];
  }
  return label;
}

}  // namespace zel
