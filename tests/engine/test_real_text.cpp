// Real Japanese text from Debian packages converts into its other codes exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine_harness.h"

namespace zel {
namespace {

using testing::Bytes;

// Both paths are files from packages that may not be installed; each test skips when its file
// cannot be read.
constexpr const char* kSamples = "/usr/lib/python3.11/test/cjkencodings/";
constexpr const char* kDictionary = "/usr/share/skk/SKK-JISYO.L";

std::optional<Bytes> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // nullopt tells the test to skip instead of failing.
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts with detection, as zel's filter does.
Bytes ConvertTo(const Bytes& in, std::uint8_t out, std::uint8_t variant = 0) {
  // Unlike a fixed source kind, RunFilter detects the input code itself.
  ConvSettings s;
  s.OutputKanjiCode = out;
  s.EscapeSequence = variant;
  return testing::RunFilter(in, s);
}

TEST(RealText, SampleFilesConvertIntoEachOther) {
  auto sjis = ReadFile(std::string(kSamples) + "shift_jis.txt");
  auto euc = ReadFile(std::string(kSamples) + "euc_jp.txt");
  auto jis = ReadFile(std::string(kSamples) + "iso2022_jp.txt");
  if (!sjis || !euc || !jis) GTEST_SKIP() << "package libpython3.11-testsuite is not installed";
  // The samples close kanji with ESC ( B: escape variant 1.
  const struct { const Bytes* from; const Bytes* to; std::uint8_t code; } rows[] = {
      {&*sjis, &*euc, kOutEuc}, {&*sjis, &*jis, kOutJis}, {&*euc, &*sjis, kOutShiftJis},
      {&*euc, &*jis, kOutJis},  {&*jis, &*sjis, kOutShiftJis}, {&*jis, &*euc, kOutEuc}};
  // Each sample file, converted into another code, must match that code's sample byte for byte.
  for (const auto& r : rows) {
    EXPECT_TRUE(ConvertTo(*r.from, r.code, 1) == *r.to);
  }
}

TEST(RealText, DictionarySurvivesEucToShiftJisToJisToEuc) {
  auto euc = ReadFile(kDictionary);
  if (!euc) GTEST_SKIP() << "package skkdic is not installed";
  // The dictionary goes EUC to Shift-JIS to JIS and back; EXPECT_NE checks that the first step
  // really changed the bytes.
  Bytes sjis = ConvertTo(*euc, kOutShiftJis);
  Bytes jis = ConvertTo(sjis, kOutJis);
  Bytes back = ConvertTo(jis, kOutEuc);
  EXPECT_NE(sjis, *euc);
  EXPECT_TRUE(back == *euc);
}

}  // namespace
}  // namespace zel
