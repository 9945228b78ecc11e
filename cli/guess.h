#pragma once
// zel --guess: the code of each file as automatic detection sees its first block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel::cli {

// "Shift-JIS", "EUC", "JIS", "Ascii", "Unknown" or "Binary", followed by
// " (CR LF)", " (LF)" or " (CR)" when the block has a first newline.
std::string GuessLabel(const std::uint8_t* block, std::size_t n);

// Prints "<path>: <label>" for each file; returns 1 when one could not be read.
int RunGuess(const std::vector<std::string>& files);

}  // namespace zel::cli
