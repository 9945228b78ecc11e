#include "engine/conv_settings.h"

namespace zel {

namespace {
// Four entries of four characters: two for kanji-in, two for kanji-out;
// a space in a second position means that there is no second byte.
constexpr const char* kEscapeTable[4] = {"$B(J", "$B(B", "$@(J", "K H "};

std::uint8_t SecondByte(char c) { return c == ' ' ? 0 : static_cast<std::uint8_t>(c); }
}  // namespace

void ConvSettings::ApplyEscapeSequence() {
  const char* entry = kEscapeTable[EscapeSequence < 4 ? EscapeSequence : 0];
  KanjiIn[0] = static_cast<std::uint8_t>(entry[0]);
  KanjiIn[1] = SecondByte(entry[1]);
  KanjiOut[0] = static_cast<std::uint8_t>(entry[2]);
  KanjiOut[1] = SecondByte(entry[3]);
}

}  // namespace zel
