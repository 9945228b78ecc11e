/*
 * Tests the detector on hand-built blocks, the filter's use of only its first input block for
 * detection, and the control-byte threshold of the binary test. Small helpers build blocks by
 * concatenating byte pieces, copying ASCII strings and repeating a unit, and the filter test
 * drives the whole engine through the harness.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/detect.h"
#include "engine_harness.h"

namespace zel {
namespace {

using testing::Bytes;

CodeKind Detect(const Bytes& b) { return DetectCode(b.data(), b.size()); }

Bytes Text(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Repeat(Bytes unit, std::size_t times) {
  Bytes out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// Most cases are settled by the first decisive pair or escape; rows such as half-width kana judged
// EUC record the detector's choice where the bytes fit more than one code.
TEST(DetectCode, DecisiveFirstPairs) {
  const struct { const char* name; Bytes block; CodeKind expected; } cases[] = {
      {"empty", {}, CodeKind::Ascii},
      {"plain ascii", Ascii("hello\r\nworld\n"), CodeKind::Ascii},
      {"ascii with kanji-out escapes only", Ascii("a\x1b(Bb\x1b(Jc"), CodeKind::Ascii},
      {"jis kanji-in before sjis bytes", Text({Ascii("a\x1b$B"), {0x82, 0xA0}}), CodeKind::Jis},
      {"jis ESC $ @", Ascii("\x1b$@$\""), CodeKind::Jis},
      {"jis ESC K", Ascii("x\x1bK$\""), CodeKind::Jis},
      {"sjis lead 0x81-0x9F", Text({Ascii("ab"), {0x82, 0xA0, 0xA4, 0xA2}}), CodeKind::ShiftJis},
      {"euc-only pair", Bytes{0xB0, 0xA1, 0xF0}, CodeKind::Euc},
      {"euc with E0-FE second", Bytes{0xA4, 0xE2}, CodeKind::Euc},
      {"sjis half-width kana only is judged euc", Repeat({0xB1, 0xB2, 0xB3, 0x20}, 10), CodeKind::Euc},
      {"euc hiragana", Repeat({0xA4, 0xA2, 0xA4, 0xA4}, 10), CodeKind::Euc},
      {"euc hiragana then sjis pair within 1024", Text({{0xA4, 0xA2}, Ascii("abc"), {0x82, 0xA0}}), CodeKind::ShiftJis},
      {"euc hiragana then jis escape", Text({{0xA4, 0xA2}, Ascii("\x1b$B")}), CodeKind::Jis},
      {"sjis evidence beyond 1024 after kana pair", Text({{0xA4, 0xA2}, Bytes(1024, 'a'), {0x82, 0xA0}}), CodeKind::Euc},
      {"only E0-FC + A1-FC pairs", Repeat({0xE4, 0xA2, 0x20}, 5), CodeKind::Unknown},
      {"only 8E + kana pairs", Repeat({0x8E, 0xB1, 0x20}, 5), CodeKind::ShiftJis},
      {"ambiguous and 8E kana", Text({{0x8E, 0xB1}, {0xE4, 0xA2}}), CodeKind::Unknown},
      {"lone lead byte at the end", Text({Ascii("abc"), {0x82}}), CodeKind::Ascii},
      {"lone ESC at the end", Ascii("abc\x1b"), CodeKind::Ascii},
      {"E0 with low second byte", Bytes{0xE0, 0x50}, CodeKind::ShiftJis},
      {"E0 with FD second byte", Bytes{0xE0, 0xFD}, CodeKind::Euc},
      {"8E with sjis second byte", Bytes{0x8E, 0x50}, CodeKind::ShiftJis},
      {"second byte examined again", Bytes{0x81, 0x1B, 0x24, 0x42}, CodeKind::Jis},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Detect(c.block), c.expected) << c.name;
  }
}

TEST(DetectCode, OnlyTheFirstBlockCounts) {
  // The filter reads one block for detection: ASCII in the first 32768 bytes decides.
  Bytes file(32768, 'a');
  file.push_back(0x82);
  file.push_back(0xA0);
  ConvSettings s;
  s.OutputKanjiCode = kOutEuc;
  Bytes out = testing::RunFilter(file, s);
  // Expected unchanged because ASCII input is copied rather than converted.
  EXPECT_EQ(out, file);  // copied as ASCII, the Shift-JIS pair untouched
}

TEST(IsBinary, CountsControlBytesInTheFirst1024) {
  Bytes block(1024, 'a');
  // 32 zeros at 30-byte steps, indices 0 to 930, are exactly 32 in 1024 and not enough; the extra
  // byte at 1000 makes 33.
  for (int i = 0; i < 32; ++i) block[i * 30] = 0;
  EXPECT_FALSE(IsBinary(block.data(), block.size()));
  block[1000] = 0x01;
  EXPECT_TRUE(IsBinary(block.data(), block.size()));

  Bytes small(10, 'a');
  small[5] = 0;
  // One zero among 10 bytes is enough, since 1 * 32 > 10.
  EXPECT_TRUE(IsBinary(small.data(), small.size()));

  // Control bytes that text may hold never count.
  Bytes text = Ascii("\a\b\t\n\f\r\x0e\x0f\x1a\x1b");
  EXPECT_FALSE(IsBinary(text.data(), text.size()));

  // Control bytes past 1024 are not examined.
  Bytes late(2048, 'a');
  // Every byte from 1024 on is zero, yet only the first 1024 bytes are counted.
  for (std::size_t i = 1024; i < 2048; ++i) late[i] = 0;
  EXPECT_FALSE(IsBinary(late.data(), late.size()));
}

}  // namespace
}  // namespace zel
