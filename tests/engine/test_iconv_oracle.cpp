// Every JIS X 0208 character, converted in every direction and every escape
// variant, agrees with the C library's iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "engine/pair_kernels.h"
#include "engine_harness.h"

namespace zel {
namespace {

using testing::Bytes;

// Converts with iconv; nullopt when iconv refuses the input.
std::optional<Bytes> Iconv(const char* from, const char* to, const Bytes& in) {
  // Returns nullopt when iconv_open cannot pair the two encodings, so the caller can skip the
  // input or see the refusal.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Four bytes per input byte plus 64 is a guess at the room needed; if it falls short, iconv
  // fails and the result is nullopt.
  Bytes out(in.size() * 4 + 64);
  char* src = reinterpret_cast<char*>(const_cast<std::uint8_t*>(in.data()));
  std::size_t srcLeft = in.size();
  char* dst = reinterpret_cast<char*>(out.data());
  std::size_t dstLeft = out.size();
  // The second call, with no input, flushes the shift state, which for ISO-2022-JP writes the
  // closing escape; a failure in either call gives nullopt.
  bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  // dstLeft is the unused room, so this keeps only the bytes iconv wrote.
  out.resize(out.size() - dstLeft);
  return out;
}

// All characters of JIS X 0208 that iconv knows, as EUC, 32 to a line.
Bytes AllJisX0208AsEuc(int& count) {
  Bytes text;
  count = 0;
  // Row and cell both run from 0x21 to 0x7E; setting the high bit gives the EUC pair, so row 0x30,
  // cell 0x21 becomes B0 A1.
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      Bytes ch{static_cast<std::uint8_t>(row | 0x80), static_cast<std::uint8_t>(cell | 0x80)};
      // Pairs that iconv will not turn into UTF-8 are left out and not counted.
      if (!Iconv("EUC-JP", "UTF-8", ch)) continue;
      text.insert(text.end(), ch.begin(), ch.end());
      // A newline after every 32nd kept character gives the text line ends for the converters to
      // carry through.
      if (++count % 32 == 0) text.push_back('\n');
    }
  }
  text.push_back('\n');
  return text;
}

// Replaces iconv's ESC $ B / ESC ( B by the escapes of `variant`.
Bytes WithVariant(const Bytes& jis, std::uint8_t variant) {
  // ApplyEscapeSequence fills KanjiIn and KanjiOut with the one or two bytes that follow ESC, a
  // zero second byte meaning there is only one.
  ConvSettings s;
  s.EscapeSequence = variant;
  s.ApplyEscapeSequence();
  auto escape = [](const std::uint8_t (&seq)[2]) {
    Bytes e{0x1B, seq[0]};
    if (seq[1]) e.push_back(seq[1]);
    return e;
  };
  const Bytes in = escape(s.KanjiIn), out = escape(s.KanjiOut);
  Bytes result;
  for (std::size_t i = 0; i < jis.size();) {
    // The i + 2 check keeps a truncated escape at the very end from being read past the buffer;
    // such bytes are copied as they are.
    if (jis[i] == 0x1B && i + 2 < jis.size() && jis[i + 1] == '$' && jis[i + 2] == 'B') {
      result.insert(result.end(), in.begin(), in.end());
      i += 3;
    } else if (jis[i] == 0x1B && i + 2 < jis.size() && jis[i + 1] == '(' && jis[i + 2] == 'B') {
      result.insert(result.end(), out.begin(), out.end());
      i += 3;
    } else {
      result.push_back(jis[i++]);
    }
  }
  return result;
}

// Converts with the source kind named rather than detected, so each test fixes the direction it
// checks.
Bytes Convert(const Bytes& in, CodeKind from, std::uint8_t to, std::uint8_t variant = 0) {
  ConvSettings s;
  s.OutputKanjiCode = to;
  s.EscapeSequence = variant;
  return testing::RunConverter(in, from, s);
}

class IconvOracle : public ::testing::Test {
protected:
  // The texts are built once for the whole suite; if iconv refuses a conversion, that text stays
  // empty and KnowsAllCharacters fails.
  static void SetUpTestSuite() {
    int count = 0;
    euc_ = new Bytes(AllJisX0208AsEuc(count));
    count_ = count;
    auto sjis = Iconv("EUC-JP", "SHIFT_JIS", *euc_);
    auto jis = Iconv("EUC-JP", "ISO-2022-JP", *euc_);
    sjis_ = new Bytes(sjis.value_or(Bytes{}));
    jis_ = new Bytes(jis.value_or(Bytes{}));
  }
  static void TearDownTestSuite() {
    delete euc_;
    delete sjis_;
    delete jis_;
  }
  static inline Bytes* euc_ = nullptr;
  static inline Bytes* sjis_ = nullptr;
  static inline Bytes* jis_ = nullptr;
  static inline int count_ = 0;
};

TEST_F(IconvOracle, KnowsAllCharacters) {
  EXPECT_EQ(count_, 6879);
  ASSERT_FALSE(sjis_->empty());
  ASSERT_FALSE(jis_->empty());
}

TEST_F(IconvOracle, ShiftJisAndEucBothWays) {
  for (bool baseline : {false, true}) {
    // Each direction is checked with the flag off and then on; it is reset afterwards so later
    // tests see the default.
    detail::BaselineKernelsOnly = baseline;
    EXPECT_TRUE(Convert(*euc_, CodeKind::Euc, kOutShiftJis) == *sjis_) << "baseline kernels " << baseline;
    EXPECT_TRUE(Convert(*sjis_, CodeKind::ShiftJis, kOutEuc) == *euc_) << "baseline kernels " << baseline;
  }
  detail::BaselineKernelsOnly = false;
}

TEST_F(IconvOracle, JisInEveryVariant) {
  // Variants 0 to 3 are compared against iconv's text with its escapes swapped for the variant's
  // own.
  for (std::uint8_t v = 0; v < 4; ++v) {
    const Bytes jis = WithVariant(*jis_, v);
    EXPECT_TRUE(Convert(*euc_, CodeKind::Euc, kOutJis, v) == jis) << "EUC to JIS variant " << int(v);
    EXPECT_TRUE(Convert(*sjis_, CodeKind::ShiftJis, kOutJis, v) == jis) << "Shift-JIS to JIS variant " << int(v);
    EXPECT_TRUE(Convert(jis, CodeKind::Jis, kOutEuc) == *euc_) << "JIS variant " << int(v) << " to EUC";
    EXPECT_TRUE(Convert(jis, CodeKind::Jis, kOutShiftJis) == *sjis_) << "JIS variant " << int(v) << " to Shift-JIS";
    // JIS input of one variant must come out exactly in any other variant.
    for (std::uint8_t w = 0; w < 4; ++w) {
      EXPECT_TRUE(Convert(jis, CodeKind::Jis, kOutJis, w) == WithVariant(*jis_, w))
          << "JIS variant " << int(v) << " to variant " << int(w);
    }
  }
}

// The bytes A1 to DF, 63 single-byte half-width kana in Shift-JIS, must match iconv both ways.
TEST_F(IconvOracle, HalfWidthKana) {
  Bytes sjis;
  for (int b = 0xA1; b <= 0xDF; ++b) sjis.push_back(static_cast<std::uint8_t>(b));
  auto euc = Iconv("SHIFT_JIS", "EUC-JP", sjis);
  ASSERT_TRUE(euc);
  EXPECT_TRUE(Convert(sjis, CodeKind::ShiftJis, kOutEuc) == *euc);
  EXPECT_TRUE(Convert(*euc, CodeKind::Euc, kOutShiftJis) == sjis);
}

}  // namespace
}  // namespace zel
