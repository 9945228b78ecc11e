#include <gtest/gtest.h>

#include <string>

#include "engine_harness.h"

namespace zel {
namespace {

using testing::Bytes;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Filter(const std::string& in, std::uint8_t newline, bool force = false, bool ctrlZ = false) {
  ConvSettings s;
  s.OutputNewlineCode = newline;
  s.ForceNewlineConv = force;
  s.RemoveCtrlZ = ctrlZ;
  return testing::RunFilter(B(in), s);
}

TEST(NewlineConversion, FollowsTheFirstNewline) {
  const struct { std::string in; std::uint8_t mode; bool force; std::string out; } cases[] = {
      {"a\nb", 1, false, "a\r\nb"},
      {"a\rb", 1, false, "a\r\nb"},
      {"a\r\nb", 1, false, "a\r\nb"},
      {"\n\rb", 1, false, "\r\n\r\nb"},
      {"a\r\nb\r\n", 2, false, "a\nb\n"},
      {"a\rb", 2, false, "a\nb"},
      {"a\n\r\nb", 2, true, "a\n\nb"},
      {"a\r\nb\r\n", 3, false, "a\rb\r"},
      // The first newline already fits: nothing is converted, later ones included.
      {"a\r\nb\nc", 1, false, "a\r\nb\nc"},
      {"a\r\nb\nc", 1, true, "a\r\nb\r\nc"},
      // No newline in the first block: no conversion unless forced.
      {"abc", 2, false, "abc"},
      // A CR at the very end of the first block is no known newline.
      {"abc\r", 2, false, "abc\r"},
      {"abc\r", 2, true, "abc\n"},
      {"a\nb", 0, true, "a\nb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Filter(c.in, c.mode, c.force), B(c.out)) << "input " << ::testing::PrintToString(c.in);
  }
}

TEST(NewlineConversion, CrLfSplitByTheOutputBlockBoundary) {
  // A Shift-JIS input copied through: the CR is byte 32768 of the output, its LF the next.
  std::string in(32767, 'x');
  in.append("\r\n").append(10, 'y').append("\r\n");
  std::string lf(32767, 'x');
  lf.append("\n").append(10, 'y').append("\n");
  ConvSettings s;
  s.OutputNewlineCode = 2;
  s.ForceNewlineConv = true;
  EXPECT_EQ(testing::RunFilter(B(in), s), B(lf));
}

TEST(NewlineConversion, BinaryIsConvertedOnlyWhenForced) {
  const std::string bin("\x01\x02\x03\x04" "a\nb", 7);
  const std::string crlf("\x01\x02\x03\x04" "a\r\nb", 8);
  EXPECT_EQ(Filter(bin, 1), B(bin));
  EXPECT_EQ(Filter(bin, 1, true), B(crlf));
}

TEST(FirstNewline, Kinds) {
  auto first = [](const std::string& s) {
    return Engine::FirstNewline(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(first("ab\ncd"), NewlineKind::Lf);
  EXPECT_EQ(first("ab\r\ncd"), NewlineKind::CrLf);
  EXPECT_EQ(first("ab\rcd"), NewlineKind::Cr);
  EXPECT_EQ(first("ab\r"), NewlineKind::None);
  EXPECT_EQ(first("abcd"), NewlineKind::None);
  EXPECT_EQ(first(""), NewlineKind::None);
}

TEST(RemoveTrailingCtrlZ, CutsOnlyTheLastOne) {
  EXPECT_EQ(Filter("ab\x1a\x1a", 0, false, true), B("ab\x1a"));
  EXPECT_EQ(Filter("\x1a", 0, false, true), B(""));
  EXPECT_EQ(Filter("a\x1a" "b", 0, false, true), B("a\x1a" "b"));
  EXPECT_EQ(Filter("ab\x1a", 0, false, false), B("ab\x1a"));
  // Checked on the final bytes, after newline conversion.
  EXPECT_EQ(Filter("a\r\n\x1a", 2, false, true), B("a\n"));
}

}  // namespace
}  // namespace zel
