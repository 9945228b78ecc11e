// zel as a process: the filter, --guess, and how it reports errors.
#include <gtest/gtest.h>

#include <fstream>

#include "run_process.h"

namespace {

using zel::testing::ProcessOptions;
using zel::testing::RunProcess;

// ZEL_BINARY is a macro giving the path of the zel program that every test runs.
const std::string kZel = ZEL_BINARY;

// Options whose input string is fed to zel's standard input.
ProcessOptions WithInput(const std::string& input) {
  ProcessOptions o;
  o.input = input;
  return o;
}

// The same, with standard output sent to the named file instead of captured.
ProcessOptions ToFile(const std::string& input, const std::string& file) {
  ProcessOptions o = WithInput(input);
  o.outputFile = file;
  return o;
}

// A folder made by mkdtemp. Its destructor removes it with rm -rf, and the path is quoted.
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/zel-cli-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  // Writes the bytes in binary mode and returns the full path.
  std::string File(const std::string& name, const std::string& content) const {
    std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

private:
  std::string path_;
};

// kEuc is what zel must write when given kSjis. Both end in CR LF.
const std::string kSjis = "\x82\xa0\x82\xa2 abc\r\n";
const std::string kEuc = "\xa4\xa2\xa4\xa4 abc\r\n";

TEST(ZelFilter, ConvertsStandardInputToStandardOutput) {
  auto r = RunProcess({kZel, "-e"}, WithInput(kSjis));
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.out, kEuc);
  EXPECT_EQ(r.err, "");

  // The output ends in LF alone, where the input had CR LF.
  r = RunProcess({kZel, "-E", "-U", "-J"}, WithInput(kEuc));  // the later option wins
  EXPECT_EQ(r.out, "\x1b$B$\"$$\x1b(J abc\n");
}

TEST(ZelFilter, LongStreamsPassWhole) {
  // Several read-ahead and write-behind blocks, with pairs across their edges.
  std::string in, expected;
  // 300000 copies of the 10-byte kSjis line make 3,000,000 bytes of input.
  for (int i = 0; i < 300000; ++i) {
    in += kSjis;
    expected += kEuc;
  }
  auto r = RunProcess({kZel, "-E"}, WithInput(in));
  EXPECT_EQ(r.exitStatus, 0);
  // EXPECT_TRUE instead of EXPECT_EQ, so a failure prints two sizes instead of megabytes of bytes.
  EXPECT_TRUE(r.out == expected) << "output of " << r.out.size() << " bytes, expected " << expected.size();
}

TEST(ZelFilter, EmptyInputGivesEmptyOutput) {
  auto r = RunProcess({kZel, "-E"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.out, "");
}

TEST(ZelFilter, TrailingCtrlZIsHeldBackOnAPipe) {
  // With -Z, a Ctrl-Z at the very end is dropped, one in the middle is kept, and without -Z
  // nothing is dropped.
  EXPECT_EQ(RunProcess({kZel, "-Z"}, WithInput("ab\x1a")).out, "ab");
  EXPECT_EQ(RunProcess({kZel, "-Z"}, WithInput("a\x1a" "b")).out, "a\x1a" "b");
  EXPECT_EQ(RunProcess({kZel}, WithInput("ab\x1a")).out, "ab\x1a");
}

TEST(ZelFilter, UsageErrors) {
  // An unknown option gives status 2, the usage message, and the bad option in quotes.
  auto r = RunProcess({kZel, "-E", "-JB"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find("コマンドラインオプションに誤りがあります。"), std::string::npos);
  EXPECT_NE(r.err.find("'-JB'"), std::string::npos);
  EXPECT_EQ(RunProcess({kZel, "-x"}).exitStatus, 2);
}

TEST(ZelFilter, UnwritableOutputEndsWithAMessage) {
  std::string big(200000, 'a');
  // Every write to /dev/full fails with ENOSPC. The message must carry its system text.
  auto full = RunProcess({kZel, "-E"}, ToFile(big, "/dev/full"));
  EXPECT_EQ(full.exitStatus, 1);
  EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;

  ProcessOptions closed = WithInput(big);
  // The reading end closes early, so zel's later writes fail. It must end with status 1 and a
  // Broken pipe message.
  closed.closeStdoutEarly = true;
  auto pipe = RunProcess({kZel, "-E"}, closed);
  EXPECT_EQ(pipe.exitStatus, 1);
  EXPECT_NE(pipe.err.find("Broken pipe"), std::string::npos) << pipe.err;
}

TEST(ZelGuess, OneLinePerFileAndErrorsOnStandardError) {
  TempDir dir;
  const std::string sjis = dir.File("s.txt", kSjis);
  const std::string euc = dir.File("e.txt", "\xa4\xa2\xa4\xa4\n");
  const std::string jis = dir.File("j.txt", "\x1b$B$\"\x1b(B\rx");
  const std::string ascii = dir.File("a.txt", "plain");
  const std::string unknown = dir.File("u.txt", "\xe4\xa2\n");
  const std::string binary = dir.File("b.bin", std::string("\0\1\2\3", 4));
  const std::string missing = "/nonexistent/zel-test";
  // "-" stands for standard input. A missing file is reported on standard error and makes the
  // status 1, but every other file is still reported.
  auto r = RunProcess({kZel, "--guess", sjis, euc, jis, ascii, missing, unknown, binary, "-"},
                      WithInput("x\r\n"));
  EXPECT_EQ(r.exitStatus, 1);
  // The newline kind is shown in parentheses after the code. It is left out for an Ascii file with
  // no newline and for a Binary file. The JIS file has only a CR, so it shows CR.
  EXPECT_EQ(r.out, sjis + ": Shift-JIS (CR LF)\n" + euc + ": EUC (LF)\n" + jis + ": JIS (CR)\n" + ascii +
                       ": Ascii\n" + unknown + ": Unknown (LF)\n" + binary + ": Binary\n-: Ascii (CR LF)\n");
  EXPECT_NE(r.err.find(missing), std::string::npos);
}

TEST(ZelHelp, HelpAndVersionSucceed) {
  auto help = RunProcess({kZel, "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("Usage: zel"), std::string::npos);
  auto version = RunProcess({kZel, "--version"});
  EXPECT_EQ(version.exitStatus, 0);
  // rfind with position 0 checks that the version text begins with "zel ".
  EXPECT_EQ(version.out.rfind("zel ", 0), 0u);
}

}  // namespace
