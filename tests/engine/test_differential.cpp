// The shipped engine against the byte-at-a-time reference on random inputs,
// with every converter and every setting that changes the output.
#include <gtest/gtest.h>

#include "engine/pair_kernels.h"
#include "engine_harness.h"
#include "random_text.h"
#include "reference.h"

namespace zel {
namespace {

ConvSettings RandomSettings(testing::RandomText& r) {
  ConvSettings s;
  s.InputKanjiCode = static_cast<std::uint8_t>(r.Pick(4));
  s.OutputKanjiCode = static_cast<std::uint8_t>(r.Pick(3));
  s.EscapeSequence = static_cast<std::uint8_t>(r.Pick(4));
  s.OutputNewlineCode = static_cast<std::uint8_t>(r.Pick(4));
  s.SevenBitMode = r.Pick(2);
  s.ForceNewlineConv = r.Pick(2);
  s.RemoveCtrlZ = r.Pick(2);
  return s;
}

std::string Describe(const ConvSettings& s, std::size_t size) {
  return "in=" + std::to_string(s.InputKanjiCode) + " out=" + std::to_string(s.OutputKanjiCode) +
         " esc=" + std::to_string(s.EscapeSequence) + " nl=" + std::to_string(s.OutputNewlineCode) +
         " 7bit=" + std::to_string(s.SevenBitMode) + " force=" + std::to_string(s.ForceNewlineConv) +
         " ^Z=" + std::to_string(s.RemoveCtrlZ) + " size=" + std::to_string(size);
}

void ExpectSame(const testing::Bytes& input, const ConvSettings& s) {
  testing::Bytes expected = reference::Filter(input, s);
  testing::Bytes actual = testing::RunFilter(input, s);
  ASSERT_EQ(actual.size(), expected.size()) << Describe(s, input.size());
  ASSERT_TRUE(actual == expected) << Describe(s, input.size());
}

// Runs every case with the widest vector kernels the processor has, and again
// with the baseline ones.
class Differential : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { detail::BaselineKernelsOnly = GetParam(); }
  void TearDown() override { detail::BaselineKernelsOnly = false; }
};

INSTANTIATE_TEST_SUITE_P(Kernels, Differential, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Baseline" : "Widest"; });

TEST_P(Differential, SmallRandomInputs) {
  testing::RandomText r(12345);
  for (int i = 0; i < 4000; ++i) {
    testing::Bytes input = r.Make(static_cast<std::size_t>(r.Pick(200)));
    ASSERT_NO_FATAL_FAILURE(ExpectSame(input, RandomSettings(r))) << "case " << i;
  }
}

TEST_P(Differential, PiecesAcrossTheFirstInputBlockBoundary) {
  // Padding puts every kind of piece across byte 32768 of the input.
  testing::RandomText r(777);
  for (std::size_t pad = 32760; pad <= 32770; ++pad) {
    for (int round = 0; round < 12; ++round) {
      testing::Bytes input(pad, 'a');
      input[0] = 0x82;  // a Shift-JIS pair first, so detection does not see only ASCII
      input[1] = 0xA0;
      testing::Bytes tail = r.Make(40);
      input.insert(input.end(), tail.begin(), tail.end());
      ASSERT_NO_FATAL_FAILURE(ExpectSame(input, RandomSettings(r))) << "pad " << pad;
    }
  }
}

TEST_P(Differential, LargeRandomInputs) {
  // Several blocks of input and output, with boundaries falling wherever the text puts them.
  testing::RandomText r(4242);
  for (int i = 0; i < 40; ++i) {
    testing::Bytes input = r.Make(static_cast<std::size_t>(70000 + r.Pick(60000)));
    ASSERT_NO_FATAL_FAILURE(ExpectSame(input, RandomSettings(r))) << "case " << i;
  }
}

}  // namespace
}  // namespace zel
