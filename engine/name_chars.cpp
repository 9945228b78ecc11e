/*
 * Decides the file-name encoding from the locale environment, with a test override checked first,
 * and measures the byte length of one name character under that encoding. Shift-JIS names use
 * their lead-byte range; all others use UTF-8 lead bytes.
 */
#include "engine/name_chars.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace zel {

namespace {
std::optional<NameEncoding> g_testEncoding;

std::string UpperAlnum(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

NameEncoding EncodingOfLocaleName(std::string_view locale) {
  std::size_t dot = locale.find('.');
  // Without a dot there is no codeset, so UTF-8 is taken.
  if (dot == std::string_view::npos) return NameEncoding::Utf8;
  std::string_view codeset = locale.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  // For example "ja_JP.Shift_JIS@x" gives codeset "Shift_JIS" and key "SHIFTJIS".
  const std::string key = UpperAlnum(codeset);
  for (const char* sjis : {"SJIS", "SHIFTJIS", "CP932", "WINDOWS31J", "PCK"}) {
    if (key == sjis) return NameEncoding::ShiftJis;
  }
  return NameEncoding::Utf8;
}

NameEncoding EncodingFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') return EncodingOfLocaleName(value);
  }
  return NameEncoding::Utf8;
}
}  // namespace

NameEncoding SystemNameEncoding() {
  if (g_testEncoding) return *g_testEncoding;
  // The environment is read once on the first call without an override; later changes to it are
  // not seen.
  static const NameEncoding fromLocale = EncodingFromEnvironment();
  return fromLocale;
}

void SetNameEncodingForTest(std::optional<NameEncoding> encoding) { g_testEncoding = encoding; }

bool IsSjisLead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::size_t CharLengthAt(std::string_view s, std::size_t i) {
  const auto b = static_cast<std::uint8_t>(s[i]);
  std::size_t wanted = 1;
  if (SystemNameEncoding() == NameEncoding::ShiftJis) {
    if (IsSjisLead(b)) wanted = 2;
  } else if (b >= 0xF0 && b <= 0xF7) {
    wanted = 4;
  } else if (b >= 0xE0) {
    // Bytes 0xF8-0xFF and continuation bytes 0x80-0xBF count as one byte.
    wanted = b <= 0xEF ? 3 : 1;
  } else if (b >= 0xC0) {
    wanted = 2;
  }
  // Clamped at the end of the string: "a\xE3" at index 1 gives 1.
  return std::min(wanted, s.size() - i);
}

}  // namespace zel
