#pragma once
// The words that describe what happened to a file: "Shift-JIS to EUC" etc.
#include <cstdint>
#include <string>

namespace zel {

// Low four bits: the code found in the input; high four bits: the output code.
// The output code is named only when it differs from the input's.
std::string ConversionLabel(std::uint8_t codes);

}  // namespace zel
