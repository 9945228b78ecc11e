#pragma once
// A literal, byte-at-a-time rendering of the conversion rules over a whole
// input in memory, kept as the oracle for the shipped engine (which works in
// 32 KiB blocks with expanded fast paths).
#include <cstdint>
#include <vector>

#include "engine/conv_settings.h"

namespace zel::reference {

using Bytes = std::vector<std::uint8_t>;

// Runs the converter that the code pair selects over `input`.
Bytes Convert(const Bytes& input, CodeKind fileCode, const ConvSettings& settings);

// Applies newline mode 1-3 to a whole output (mode 0 leaves it).
Bytes ConvertNewlines(const Bytes& output, NewlineKind mode);

// The whole filter: classification of the first block, conversion, newlines, ^Z.
Bytes Filter(const Bytes& input, ConvSettings settings);

}  // namespace zel::reference
