#pragma once
// Stepping over whole characters of file names in the system's multibyte
// encoding, so that a trail byte is never taken for a separator or a letter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zel {

enum class NameEncoding : std::uint8_t { Utf8, ShiftJis };

// The encoding of names on this system, from the locale's codeset
// (LC_ALL, else LC_CTYPE, else LANG); UTF-8 unless the codeset is Shift-JIS.
NameEncoding SystemNameEncoding();

// Tests select an encoding; std::nullopt goes back to the locale's.
void SetNameEncodingForTest(std::optional<NameEncoding> encoding);

// Shift-JIS first byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
bool IsSjisLead(std::uint8_t b);

// Length in bytes of the character that starts at s[i] (never past the end).
std::size_t CharLengthAt(std::string_view s, std::size_t i);

}  // namespace zel
