// The conversion rules on small inputs whose right output is known by hand;
// each case is checked against both the shipped engine and the reference.
#include <gtest/gtest.h>

#include "engine/jis_mapping.h"
#include "engine_harness.h"
#include "reference.h"

namespace zel {
namespace {

using testing::Bytes;
using testing::Bytes_;

// One hand-checked conversion: source code, output code, escape variant, seven-bit flag, input and
// expected bytes.
struct Case {
  const char* name;
  CodeKind from;
  std::uint8_t to;
  std::uint8_t escape;
  bool sevenBit;
  Bytes input;
  Bytes expected;
};

// Short names keep each table row on one line.
constexpr std::uint8_t S = kOutShiftJis, E = kOutEuc, J = kOutJis;
constexpr CodeKind kSjis = CodeKind::ShiftJis, kEuc = CodeKind::Euc, kJis = CodeKind::Jis;

// By the EscapeSequence test below, variant 0 writes ESC $ B and ESC ( J, 1 closes with ESC ( B,
// and 3 uses ESC K and ESC H. The jis-to-jis rows show input escapes, ESC $ @ included, replaced
// by the chosen variant.
const Case kCases[] = {
    {"sjis hiragana to euc", kSjis, E, 0, false, Bytes_({0x82, 0xA0}), Bytes_({0xA4, 0xA2})},
    {"euc hiragana to sjis", kEuc, S, 0, false, Bytes_({0xA4, 0xA2}), Bytes_({0x82, 0xA0})},
    {"ideographic space", kSjis, E, 0, false, Bytes_({0x81, 0x40}), Bytes_({0xA1, 0xA1})},
    {"half-width kana to euc", kSjis, E, 0, false, Bytes_({0xB1}), Bytes_({0x8E, 0xB1})},
    {"euc half-width kana to sjis", kEuc, S, 0, false, Bytes_({0x8E, 0xB1}), Bytes_({0xB1})},
    {"sjis lead before LF is copied", kSjis, E, 0, false, Bytes_({0x82, 0x0A}), Bytes_({0x82, 0x0A})},
    {"sjis lead at end", kSjis, E, 0, false, Bytes_({0x41, 0x82}), Bytes_({0x41, 0x82})},
    {"euc 8E at end disappears", kEuc, S, 0, false, Bytes_({0x41, 0x8E}), Bytes_({0x41})},
    {"euc 0212 loses its shift", kEuc, S, 0, false, Bytes_({0x8F, 0xB0, 0xA1}), Bytes_({0xB0, 0xA1})},
    {"euc lead before LF", kEuc, S, 0, false, Bytes_({0xA4, 0x0A}), Bytes_({0xA4, 0x0A})},
    {"sjis to jis variant 0", kSjis, J, 0, false, Bytes_({0x82, 0xA0, 0x0A}),
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x4A, 0x0A})},
    {"sjis to jis variant 3", kSjis, J, 3, false, Bytes_({0x82, 0xA0, 0x0A}),
     Bytes_({0x1B, 0x4B, 0x24, 0x22, 0x1B, 0x48, 0x0A})},
    {"kanji at the end closes", kSjis, J, 1, false, Bytes_({0x41, 0x82, 0xA0}),
     Bytes_({0x41, 0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42})},
    {"7-bit kana", kSjis, J, 0, true, Bytes_({0xB1, 0xB2}), Bytes_({0x0E, 0x31, 0x32, 0x0F})},
    {"8-bit kana after kanji", kSjis, J, 0, false, Bytes_({0x82, 0xA0, 0xB1, 0xB2}),
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x4A, 0xB1, 0xB2})},
    {"kanji after 7-bit kana", kSjis, J, 0, true, Bytes_({0xB1, 0x82, 0xA0}),
     Bytes_({0x0E, 0x31, 0x0F, 0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x4A})},
    {"euc kana at end, 7-bit", kEuc, J, 0, true, Bytes_({0x41, 0x8E, 0xB1}),
     Bytes_({0x41, 0x0E, 0x31, 0x0F})},
    {"jis to sjis", kJis, S, 0, false, Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42}),
     Bytes_({0x82, 0xA0})},
    {"jis 7-bit kana to euc", kJis, E, 0, true, Bytes_({0x0E, 0x31, 0x0F}), Bytes_({0x8E, 0xB1})},
    {"jis SO/SI kept without 7-bit", kJis, E, 0, false, Bytes_({0x0E, 0x31, 0x0F}),
     Bytes_({0x0E, 0x31, 0x0F})},
    {"jis to jis variant 3", kJis, J, 3, false,
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42, 0x0A}),
     Bytes_({0x1B, 0x4B, 0x24, 0x22, 0x1B, 0x48, 0x0A})},
    {"jis to jis merges adjacent kanji runs", kJis, J, 0, false,
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x4A, 0x1B, 0x24, 0x42, 0x24, 0x24}),
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x24, 0x24, 0x1B, 0x28, 0x4A})},
    {"jis to jis ends in kanji", kJis, J, 1, false, Bytes_({0x1B, 0x24, 0x40, 0x30, 0x21}),
     Bytes_({0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42})},
    {"unknown escape is copied", kJis, S, 0, false, Bytes_({0x1B, 0x28, 0x49, 0x41}),
     Bytes_({0x1B, 0x28, 0x49, 0x41})},
    {"kanji pair cut by newline", kJis, S, 0, false, Bytes_({0x1B, 0x24, 0x42, 0x24, 0x0A}),
     Bytes_({0x24, 0x0A})},
    {"escape at the very end", kJis, E, 0, false, Bytes_({0x41, 0x1B}), Bytes_({0x41, 0x1B})},
    {"escape dollar at the end", kJis, S, 0, false, Bytes_({0x1B, 0x24}), Bytes_({0x1B, 0x24})},
    // The vector path stops a run right before an escape that the input cuts.
    {"escape cut by the end after a run", kJis, S, 0, false,
     Bytes_({'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 0x1B, 0x24}),
     Bytes_({'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 0x1B, 0x24})},
    {"jis to jis escape at end closes first", kJis, J, 0, false,
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B}),
     Bytes_({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x4A, 0x1B})},
};

class ConverterCase : public ::testing::TestWithParam<Case> {};

// Each case runs through both implementations against the same expected bytes, so a mismatch shows
// which side departs from the rule.
TEST_P(ConverterCase, EngineAndReferenceGiveTheExpectedBytes) {
  const Case& c = GetParam();
  ConvSettings s;
  s.OutputKanjiCode = c.to;
  s.EscapeSequence = c.escape;
  s.SevenBitMode = c.sevenBit;
  // Needed for the reference, whose Convert does not fill the escape bytes itself; RunConverter
  // applies it again on its own copy.
  s.ApplyEscapeSequence();
  // RunConverter skips detection, newline conversion and ^Z removal, so only the converter's bytes
  // are compared.
  EXPECT_EQ(testing::RunConverter(c.input, c.from, s), c.expected);
  EXPECT_EQ(reference::Convert(c.input, c.from, s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, ConverterCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // gtest parameter names may hold only letters, digits and underscores,
                           // so every other character becomes an underscore.
                           for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Example: 0x88 0x9F gives j1 = (0x88 - 0x70) * 2 = 0x30, and since the trail is not below 0x9F,
// j2 = 0x9F - 0x7E = 0x21.
TEST(JisMapping, KnownPairsBothWays) {
  const struct { std::uint8_t s1, s2, j1, j2; } pairs[] = {
      {0x81, 0x40, 0x21, 0x21}, {0x82, 0xA0, 0x24, 0x22}, {0x88, 0x9F, 0x30, 0x21}, {0xEA, 0xA4, 0x74, 0x26}};
  for (auto p : pairs) {
    BytePair j = ShiftJisToJis(p.s1, p.s2);
    EXPECT_EQ(j.first, p.j1);
    EXPECT_EQ(j.second, p.j2);
    BytePair s = JisToShiftJis(p.j1, p.j2);
    EXPECT_EQ(s.first, p.s1);
    EXPECT_EQ(s.second, p.s2);
  }
}

TEST(EscapeSequence, VariantsAndOutOfRange) {
  ConvSettings s;
  const struct { std::uint8_t v; std::uint8_t in0, in1, out0, out1; } rows[] = {
      {0, '$', 'B', '(', 'J'}, {1, '$', 'B', '(', 'B'}, {2, '$', '@', '(', 'J'}, {3, 'K', 0, 'H', 0}, {9, '$', 'B', '(', 'J'}};
  for (auto r : rows) {
    s.EscapeSequence = r.v;
    s.ApplyEscapeSequence();
    EXPECT_EQ(s.KanjiIn[0], r.in0);
    EXPECT_EQ(s.KanjiIn[1], r.in1);
    EXPECT_EQ(s.KanjiOut[0], r.out0);
    EXPECT_EQ(s.KanjiOut[1], r.out1);
  }
}

}  // namespace
}  // namespace zel
