#pragma once
// Decides from the first block whether a file is binary, and which kanji code it is in.
#include <cstddef>
#include <cstdint>

#include "engine/conv_settings.h"

namespace zel {

// True when more than one byte in 32 of the first 1024 bytes is a binary control byte.
bool IsBinary(const std::uint8_t* bytes, std::size_t n);

// The code of a block: ShiftJis, Euc, Jis, Ascii or Unknown.
CodeKind DetectCode(const std::uint8_t* bytes, std::size_t n);

// Second stage after a pair that is either two half-width kana or one EUC character:
// ShiftJis, Euc or Jis, looking at no more than 1024 bytes.
CodeKind DetectAfterKanaPair(const std::uint8_t* bytes, std::size_t n);

}  // namespace zel
